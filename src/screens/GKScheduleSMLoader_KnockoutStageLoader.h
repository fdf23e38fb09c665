// The knock-out view of the cup schedule: the current round's matches, and
// the cup picture when only the final is left. Created by GKScheduleSMLoader.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}

namespace App {

class GKScheduleSMLoader_KnockoutStageLoader : public engine::Component {
public:
    engine::Ref<engine::GameObject> _cupPrefab;
    engine::Ref<engine::GameObject> _holder;

    [[nodiscard]] engine::Task IEInit();

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;
};

} // namespace App
