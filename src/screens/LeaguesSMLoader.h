// The tournament list (state Leagues): the cups or the leagues of the mode
// chosen on the home screen, each item built from a fresh tournament manager
// every time the screen opens. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

namespace engine {
class Image;
} // namespace engine

namespace App {

namespace Single {
class ModeManager;
} // namespace Single

class LeaguesSMLoader : public SMLoader {
public:
    engine::Ref<engine::GameObject> _itemPrefab;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _holder;
    engine::Ref<engine::Image> _holderImg;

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
};

} // namespace App
