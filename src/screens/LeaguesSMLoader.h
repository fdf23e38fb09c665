// The tournament list (state Leagues): the cups or the leagues of the mode
// chosen on the home screen, each item built from a fresh tournament manager
// every time the screen opens. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "shell/SMLoader.h"

namespace engine {
class Image;
} // namespace engine

namespace App {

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
    [[nodiscard]] engine::Task IEInitGK();
    [[nodiscard]] engine::Task IEInitRR();
    engine::GameObject* CreateItem();
};

} // namespace App
