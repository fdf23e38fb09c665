// The cup schedule (state GKSchedule): between the user's matches it shows
// the user's group table and group matches, or the current knock-out round
// with the cup in the final. It only displays; the cup manager has moved the
// cup on before the screen is built and the screen state owns the buttons.
#pragma once

#include "engine/scene/Prefabs.h"
#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

#include <utility>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class GKScheduleSMLoader : public SMLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> subTitleText;
        engine::Ref<engine::Image> subTitleImg;
        engine::PrefabFactory groupStagePrefab;
        engine::PrefabFactory knockoutStagePrefab;
        engine::Ref<engine::GameObject> stageHolder;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }
    // Where the active view is placed.

    [[nodiscard]] engine::Task IEInit() override;

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    Refs _refs;
};

} // namespace App
