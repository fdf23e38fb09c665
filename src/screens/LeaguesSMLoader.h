// The tournament list (state Leagues): the cups or the leagues of the mode
// chosen on the home screen, each item built from a fresh tournament manager
// every time the screen opens. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

#include <utility>

namespace engine {
class Image;
} // namespace engine

namespace App {

namespace Single {
class ModeManager;
} // namespace Single

class LeaguesSMLoader : public SMLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::GameObject> itemPrefab;
        engine::Ref<engine::GameObject> content;
        engine::Ref<engine::GameObject> holder;
        engine::Ref<engine::Image> holderImg;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    [[nodiscard]] engine::Task IEInit() override;

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    // Lets the mode manager `create` a fresh Manager, then lists its
    // tournaments; `assign` hands each one to its item.
    template <class Manager, class Assign>
    [[nodiscard]] engine::Task IEInitList(void (Single::ModeManager::*create)(), Assign assign);
    engine::GameObject* CreateItem();
    Refs _refs;
};

} // namespace App
