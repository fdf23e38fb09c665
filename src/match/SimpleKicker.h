// A stand-in kicker until the animated one arrives: it waits the given
// delay and launches the ball with its launcher. Made by the stadium per kick.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/KickerControl.h"

namespace App::Stadium {

class BallLauncher;

class SimpleKicker final : public engine::Component, public KickerControl {
public:
    BallLauncher* Launcher = nullptr;

    void Shoot(const glm::vec3& point, BallLoader* ball, bool isOppoTurn, bool isSlowMotionForced,
               float delayTime) override;
    [[nodiscard]] bool IsShot() const override { return _isShot; }

private:
    engine::Task IEShoot(glm::vec3 point, engine::Ref<BallLoader> ball, bool isOppoTurn, bool isSlowMotionForced,
                         float delayTime);
    bool _isShot = false;
};

} // namespace App::Stadium
