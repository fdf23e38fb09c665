// The cup schedule (state GKSchedule): between the user's matches it shows
// the user's group table and group matches, or the current knock-out round
// with the cup in the final. It only displays; the cup manager has moved the
// cup on before the screen is built and the screen state owns the buttons.
#pragma once

#include "engine/scene/Prefabs.h"
#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class GKScheduleSMLoader : public SMLoader {
public:
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _subTitleText;
    engine::Ref<engine::Image> _subTitleImg;
    engine::PrefabFactory _groupStagePrefab;
    engine::PrefabFactory _knockoutStagePrefab;
    // Where the active view is placed.
    engine::Ref<engine::GameObject> _stageHolder;

    [[nodiscard]] engine::Task IEInit() override;

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;
};

} // namespace App
