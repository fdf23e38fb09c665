// The goal area a shot ended in. The goal (GoalPostLoader) names it as its
// nested `Area`; it lives here because the event hub's FinishShoot carries it
// and the hub must not depend on the match code.
#pragma once

#include <cstdint>

namespace App::Stadium {

enum class GoalPostArea : int32_t {
    Top = 0,
    Left = 1,
    Right = 2,
    Normal = 3,
    CornerLeft = 4,
    CornerRight = 5,
    None = 6,
};

} // namespace App::Stadium
