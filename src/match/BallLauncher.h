// Launches a ball so that it passes through a target: solves the flat launch
// angle for the fixed speed, turns its base and holder to face it, gives the
// ball the holder's up axis times the speed and asks for slow motion. A ball
// with curl gets the launch of its curling flight instead (ShotCurl), aimed
// to pass through the same point. One per kicker, built with it; the kicker
// calls Shoot after its run-up.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <utility>

namespace App::Stadium {

class ArcLoader;
class BallLoader;

class BallLauncher : public engine::Component {
public:
    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Transform> base;      // turned to face the target horizontally
        engine::Ref<engine::Transform> holder;    // child of base; its up axis is the launch direction
        engine::Ref<engine::Transform> firePoint; // where the ball starts
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The launch speed (m/s); tests slow it to put a target out of reach.
    void SetCurrentSpeed(float speed) noexcept { _currentSpeed = speed; }
    [[nodiscard]] float CurrentSpeed() const noexcept { return _currentSpeed; }
    // The last launch angle (radians); kept when no solution exists.
    [[nodiscard]] float CurrentAngle() const noexcept { return _currentAngle; }

    // Makes the trajectory line of a real shot (the stadium sets it; none: no line).
    std::function<ArcLoader*()> CreateArc;

    void Shoot(const glm::vec3& point, BallLoader* ballLoader, bool isOppoTurn, bool isSlowMotionForced);

    // Both launch angles through a point `distance` away and `yOffset` up;
    // false (angles 0) when the point is out of reach at this speed.
    static bool LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0, float& angle1);
    void SetDirection(const glm::vec3& planarDirection, float turretAngle);

    // A launcher whose fire point is at `firePoint`, under `parent`.
    static BallLauncher* Build(engine::GameObject* parent, const glm::vec3& firePoint);

private:
    // False (nothing launched) when no curled flight reaches the point.
    bool ShootCurled(const glm::vec3& origin, const glm::vec3& point, BallLoader& ballLoader);
    // What follows every launch: the ball counts as shot, the trail, the event, slow motion.
    void Launched(BallLoader& ballLoader, bool isOppoTurn, bool isSlowMotionForced);

    Refs _refs;
    float _currentSpeed = 20.0f;
    float _currentAngle = 0.0f;
};

} // namespace App::Stadium
