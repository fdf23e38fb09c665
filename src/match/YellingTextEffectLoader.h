// The big result word that slides across the screen after every kick (goal,
// save, miss) and at the end of a match (win, lose, draw, quit): in over
// 0.5 s, held 0.5 s, out over 0.5 s, then the object destroys itself. The
// band comes up before the word slides on and goes after it has slid off, so
// the word is never seen without it. One word shows at a time: a new one
// removes any still up. While a kick's word is up, its blocker swallows
// input. Made by the match under its effect holder; the UI draws the state below.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace App {

class YellingTextEffectLoader : public engine::Component {
public:
    // KeeperSave: the computer keeper stopped the user's shot; GoalAgainst:
    // the opponent scored past the user's keeper.
    enum class YellingTextType { Save = 0, Goal = 1, Miss = 2, Win = 3, Lose = 4, Draw = 5, Quit = 6, KeeperSave = 7, GoalAgainst = 8 };

    [[nodiscard]] static const char* TypeName(YellingTextType type) noexcept;

    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::GameObject> blockImg; // enabled = active
        engine::Ref<engine::CanvasGroup> bgCG;
        engine::Ref<engine::RectTransform> textRT;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The word shown and its colour (the look draws them).
    [[nodiscard]] const std::string& Text() const noexcept { return _text; }
    [[nodiscard]] const engine::Color& TextColor() const noexcept { return _textColor; }
    // A colour of its own for the word (the opponent's, for a goal against); none: the type's.
    std::optional<engine::Color> WordColor;

    void Init(YellingTextType yellingTextType, bool canDestroySelf);
    // Lets a text made with canDestroySelf false leave.
    void SetDestroySelf() noexcept { _canDestroySelf = true; }
    [[nodiscard]] YellingTextType Type() const noexcept { return _yellingTextType; }
    [[nodiscard]] bool IsBlockingInput() const noexcept { return _refs.blockImg && _refs.blockImg->IsActiveSelf(); }
    // Where the word rests off screen before and after its slide (anchored x, canvas units).
    [[nodiscard]] static float OffScreenX() noexcept;
    // The part of the in and out times the band takes to come up and to go.
    static constexpr float BAND_SHARE = 0.3f;

    // The words come from the language table ("EffectText_Goal", ...); until
    // one is installed the key itself is shown.
    static void SetTextSource(std::function<std::string(const std::string& key)> source);

    // The yelling-text object with its blocker, band and word, under `parent`.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task IERun();
    engine::Task IEBand(float delay, float duration, float alphaFrom, float alphaTo);
    engine::Task IESlide(float delay, float duration, glm::vec2 from, glm::vec2 to);

    Refs _refs;
    std::string _text;
    engine::Color _textColor;
    float _tweenTimeIn = 0.5f;
    float _tweenTimeWait = 0.5f;
    float _tweenTimeOut = 0.5f;
    YellingTextType _yellingTextType = YellingTextType::Goal;
    bool _canDestroySelf = true;
    bool _isStarted = false;
};

} // namespace App
