// One crowd row of a stand: a strip of supporters in their team's colour
// (home: TeamA, away: TeamB) cycling through its frames forth and back every
// 0.2 s, with camera flashes popping up along the row at random moments.
// Made by the stadium under each row of the two stands for one match.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/render/Texture.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace App::Stadium {

class AudienceLoader : public engine::Component {
public:
    static constexpr float FRAME_TIME = 0.2f;
    // Metres of row one copy of the crowd picture covers.
    static constexpr float STRIP_WIDTH = 6.2f;

    using SpriteList = std::vector<std::shared_ptr<const engine::Texture>>;

    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::SpriteRenderer> spriteRenderer;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The plain shirts of each frame and the matching faces and hands; Build
    // sets the crowd's, tests their own. Init dresses them.
    void SetFrames(SpriteList shirtSprites, SpriteList skinSprites)
    {
        _shirtSprites = std::move(shirtSprites);
        _skinSprites = std::move(skinSprites);
    }
    [[nodiscard]] const SpriteList& SkinSprites() const noexcept { return _skinSprites; }
    // The frames shown (at least two), made by Init in the row's team colour.
    [[nodiscard]] const SpriteList& Sprites() const noexcept { return _sprites; }
    [[nodiscard]] bool IsHome() const noexcept { return _isHome; }

    void Init(bool isHome, int rowIndex);

    [[nodiscard]] int FrameIndex() const noexcept { return _frame; }
    [[nodiscard]] int RowIndex() const noexcept { return _rowIndex; }
    [[nodiscard]] engine::Color TeamColor() const noexcept { return _teamColor; }

    // A row template of `width` x `height` metres under `parent`.
    static AudienceLoader* Build(engine::GameObject* parent, float width = 20.0f, float height = 0.95f);

private:
    engine::Task IEAnimate();
    engine::Task IEFlash();
    void ShowFrame(int frame);

    Refs _refs;
    SpriteList _sprites;
    SpriteList _shirtSprites;
    SpriteList _skinSprites;
    bool _isHome = true;
    int _frame = 0;
    int _rowIndex = 0;
    engine::Color _teamColor = engine::Color::White();
};

} // namespace App::Stadium
