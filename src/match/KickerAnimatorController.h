// The kicker's animation controller: standing ("idle"), the run-up, the kick
// and standing at the ball afterwards, started by the trigger "shoot"; the
// flag "is_right" says the run-up comes from the right spot (a left-footed
// kick). Shared by every kicker.
#pragma once

#include "engine/anim/AnimatorController.h"

#include <memory>

namespace App::Stadium {

class KickerAnimatorController {
public:
    // The foot meets the ball as the run-up ends: the kicker's launch delay.
    static constexpr float RUN_UP_LENGTH = 1.0f;
    static constexpr float KICK_LENGTH = 0.7f;

    [[nodiscard]] static std::shared_ptr<const engine::AnimatorController> Kicker();
};

} // namespace App::Stadium
