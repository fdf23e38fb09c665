// The group-stage view of the cup schedule: the user's group table in table
// order (qualified teams green) and the group's matches up to the current
// round. Created by GKScheduleSMLoader during the group stage.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <utility>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class GKScheduleSMLoader_GroupStageLoader : public engine::Component {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Image> groupHeaderBgImg;
        engine::Ref<engine::Text> groupNameText;
        engine::Ref<engine::GameObject> teamsHolder;
        engine::Ref<engine::GameObject> matchesHolder;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    [[nodiscard]] engine::Task IEInit();

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    Refs _refs;
};

} // namespace App
