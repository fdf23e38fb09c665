// The group-stage view of the cup schedule: the user's group table in table
// order (qualified teams green) and the group's matches up to the current
// round. Created by GKScheduleSMLoader during the group stage.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class GKScheduleSMLoader_GroupStageLoader : public engine::Component {
public:
    engine::Ref<engine::Image> _groupHeaderBgImg;
    engine::Ref<engine::Text> _groupNameText;
    engine::Ref<engine::GameObject> _teamsHolder;
    engine::Ref<engine::GameObject> _matchesHolder;

    [[nodiscard]] engine::Task IEInit();

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;
};

} // namespace App
