// The knock-out view of the cup schedule: the current round's matches, and
// the cup picture when only the final is left. Created by GKScheduleSMLoader.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <utility>

namespace engine {
class GameObject;
}

namespace App {

class GKScheduleSMLoader_KnockoutStageLoader : public engine::Component {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::GameObject> cupPrefab;
        engine::Ref<engine::GameObject> holder;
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
