// One row of the league table, drawn from a team record of the round's
// snapshot ("+"-joined fields), or the header row. Top three green, bottom
// three red, arrows for teams that moved since the round before.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>
#include <utility>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class RRScheduleSMLoader;

class RRScheduleSMLoader_TableItemLoader : public engine::Component {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Image> bgImg;
        engine::Ref<engine::GameObject> upRankObj;
        engine::Ref<engine::GameObject> downRankObj;
        engine::Ref<engine::Text> posText;
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> winText;
        engine::Ref<engine::Text> drawText;
        engine::Ref<engine::Text> loseText;
        engine::Ref<engine::Text> fText;
        engine::Ref<engine::Text> aText;
        engine::Ref<engine::Text> gText;
        engine::Ref<engine::Text> pText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    bool IsMine = false;

    // No snapshot: the header row.
    void Init(const std::optional<std::string>& snapshot, RRScheduleSMLoader* owner, int index);

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    // Rows are built under a hidden table (another tab selected), so their
    // Awake runs only when the table shows, after Init: it must not undo it.
    bool _isInitialised = false;
    Refs _refs;
    bool _isShowingFull = true; // the wide columns (W, D, L, F, A)
};

} // namespace App
