// What the match asks of the kicker of a kick: run up, wait, launch a ball at
// a point. The kicker component implements it.
#pragma once

#include <glm/vec3.hpp>

namespace App::Stadium {

class BallLoader;

class KickerControl {
public:
    virtual ~KickerControl() = default;
    // Launches `ball` at `point` after `delayTime` seconds of game time.
    virtual void Shoot(const glm::vec3& point, BallLoader* ball, bool isOppoTurn, bool isSlowMotionForced,
                       float delayTime) = 0;
    // True from the first launch of this kick on.
    [[nodiscard]] virtual bool IsShot() const = 0;
    // The side the body shows in the run-up of the next kick (KickerTell); a
    // kicker without a body shows nothing.
    virtual void ShowTell(float shown) { (void)shown; }
    [[nodiscard]] virtual float ShownTell() const { return 0.0f; }
};

} // namespace App::Stadium
