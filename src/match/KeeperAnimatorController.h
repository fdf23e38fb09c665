// The goalkeeper's animation controller, built in code: "idle", the two
// side-steps driven by the integer "move", and the two dives ("save" blended
// by "direction", "distance" and "height"; "save center" straight at the
// body). The clone's variant loops "save" so its state length is the dive's.
#pragma once

#include "engine/anim/AnimatorController.h"

#include <memory>

namespace App::Stadium {

struct KeeperAnimatorController {
    // A dive takes about as long as a kick needs from the spot to the keeper.
    static constexpr float SAVE_LENGTH = 0.5f;         // seconds of a dive
    static constexpr float SAVE_CENTER_LENGTH = 0.5f;
    // The keeper lies on the ground until the dive has run twice its length.
    static constexpr float GET_UP_TIME = 2.0f;

    [[nodiscard]] static std::shared_ptr<const engine::AnimatorController> Keeper();
    [[nodiscard]] static std::shared_ptr<const engine::AnimatorController> Clone();
};

} // namespace App::Stadium
