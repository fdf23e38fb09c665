// What stays put in the stadium and only a window shows: the striped pitch
// with its markings, advertising boards, the stands behind the goal and
// along the touchlines, the roof and the floodlight masts with their glow at
// night. Built once with the stadium when it is dressed; no colliders.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace App::Stadium {

class StadiumScenery : public engine::Component {
public:
    // The crowd rows of the stand behind the goal sit on its steps.
    [[nodiscard]] static float RowHeight(int row) noexcept { return 1.0f + 0.72f * float(row); }
    [[nodiscard]] static float RowDepth(int row) noexcept { return 10.5f + 1.2f * float(row); }

    void SetNight(bool night);

    static StadiumScenery* Build(engine::GameObject* parent);

private:
    std::vector<engine::GameObject*> _nightOnly;
    std::vector<engine::GameObject*> _dayOnly;
};

} // namespace App::Stadium
