/*
 * Turns a target point into a launch. The straight path solves a drag-free parabola for the fixed
 * speed; the curled path asks ShotCurl for a starting velocity. Shoot tries the curled path first
 * when the ball has curl, and a failure there has changed no state yet, so the straight path can
 * take over. Both share _currentAngle, kept in radians while SetDirection takes degrees, and both
 * end in Launched, which starts the ball's own watch over its flight and raises Shoot.
 */
#include "match/BallLauncher.h"

#include "base/AppActions.h"
#include "base/AppControl.h"
#include "base/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/ArcLoader.h"
#include "match/BallLoader.h"
#include "match/MatchPrefs.h"
#include "match/ShotCurl.h"
#include "match/VectorText.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace App::Stadium {

namespace {

constexpr float kRadToDeg = 57.29578f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

} // namespace

BallLauncher* BallLauncher::Build(engine::GameObject* parent, const glm::vec3& firePoint)
{
    engine::GameObject* root = engine::GameObject::Create("BallLauncher", parent);
    root->GetTransform().SetPosition(firePoint);
    engine::GameObject* base = engine::GameObject::Create("Base", root);
    engine::GameObject* holder = engine::GameObject::Create("Holder", base);
    engine::GameObject* fire = engine::GameObject::Create("FirePoint", root);
    auto* launcher = root->AddComponent<BallLauncher>();
    launcher->SetRefs({.base = &base->GetTransform(), .holder = &holder->GetTransform(), .firePoint = &fire->GetTransform()});
    return launcher;
}

// Solves tan(angle) = (v² ± sqrt(v⁴ - g(g·d² + 2·y·v²))) / (g·d). With speed 20, distance 11,
// offset 1 and gravity 9.81, t is about 19493 against a = 160000 and r about 374.8, so the angles
// come out near 82 degrees (angle0, the lob) and 13 degrees (angle1, the flat shot).
bool BallLauncher::LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0, float& angle1)
{
    angle0 = angle1 = 0.0f;
    const float v2 = speed * speed;
    const float a = v2 * v2;
    const float t = gravity * (gravity * distance * distance + 2.0f * yOffset * v2);
    // A negative value under the root means the speed is too low; the other two tests keep g·d,
    // the divisor below, above zero.
    if (t > a || !(distance > 0.0f) || !(gravity > 0.0f)) return false;
    const float r = std::sqrt(a - t);
    angle0 = std::atan((v2 + r) / (gravity * distance));
    angle1 = std::atan((v2 - r) / (gravity * distance));
    return true;
}

// turretAngle is in degrees. A direction with almost no horizontal part returns before normalize
// could divide by zero, and the launcher keeps its former pose.
void BallLauncher::SetDirection(const glm::vec3& planarDirection, float turretAngle)
{
    engine::Transform* base = _refs.base.Get();
    engine::Transform* holder = _refs.holder.Get();
    if (!base || !holder || glm::length(planarDirection) < 1e-6f) return;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(planarDirection), kUp);
    base->SetRotation(look * engine::QuatFromEuler({-90.0f, -90.0f, 0.0f}));
    holder->SetLocalRotation(engine::QuatFromEuler({90.0f, 90.0f, 0.0f})
                             * glm::angleAxis(glm::radians(turretAngle), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void BallLauncher::Shoot(const glm::vec3& point, BallLoader* ballLoader, bool isOppoTurn, bool isSlowMotionForced)
{
    if (!ballLoader) {
        Debug::LogError("[Shoot] ballLoader is null", this);
        return;
    }
    Debug::Log("[Shoot] " + VectorText(point) + " ballLoader.IsFake=" + (ballLoader->IsFake() ? "True" : "False"), this);

    const engine::Transform* firePoint = _refs.firePoint.Get();
    const glm::vec3 origin = firePoint ? firePoint->Position() : GetTransform().Position();
    if (ballLoader->Curl() != 0.0f && ShootCurled(origin, point, *ballLoader)) {
        Launched(*ballLoader, isOppoTurn, isSlowMotionForced);
        return;
    }
    const glm::vec3 d = point - origin;
    const float yOffset = d.y;
    const glm::vec3 planar = d - kUp * glm::dot(d, kUp);
    const float distance = glm::length(planar);
    const float v = _currentSpeed;
    const float g = glm::length(engine::Physics::Gravity());

    float angle0 = 0.0f, angle1 = 0.0f;
    // The flatter root is used. Out of reach, the previous angle stays and the ball is still
    // launched with it.
    if (LaunchAngle(v, distance, yOffset, g, angle0, angle1)) _currentAngle = angle1;

    if (MatchPrefs::Current().IsArkEnable() && !ballLoader->IsFake() && CreateArc) {
        if (ArcLoader* arc = CreateArc()) arc->UpdateArc(v, distance, g, _currentAngle, planar);
    }

    // Must come before holder->Up() is read: that axis, tilted here, is the direction the ball
    // gets.
    SetDirection(planar, _currentAngle * kRadToDeg);
    const engine::Transform* holder = _refs.holder.Get();
    const glm::vec3 direction = holder ? holder->Up() : glm::normalize(d);
    if (ballLoader->MyRigidbody) ballLoader->MyRigidbody->SetVelocity(direction * v);
    Launched(*ballLoader, isOppoTurn, isSlowMotionForced);
}

bool BallLauncher::ShootCurled(const glm::vec3& origin, const glm::vec3& point, BallLoader& ballLoader)
{
    const float g = glm::length(engine::Physics::Gravity());
    const float turnRate = ShotCurl::TurnRate(ballLoader.Curl());
    ShotCurl::Launch launch;
    // Solved with the physics step because BallLoader::FixedUpdate bends the flight in steps of
    // that length. The same turnRate goes to StartCurl below, or the ball would leave the solved
    // path.
    if (!ShotCurl::Solve(origin, point, _currentSpeed, g, turnRate, engine::Time::FixedDeltaTime(), launch)) {
        Debug::LogWarning("[Shoot] No curled flight reaches " + VectorText(point) + "; shooting it straight", this);
        return false;
    }
    _currentAngle = launch.elevation;
    if (MatchPrefs::Current().IsArkEnable() && !ballLoader.IsFake() && CreateArc) {
        if (ArcLoader* arc = CreateArc()) arc->SetFlight(ShotCurl::FlightPoints(launch, g, turnRate, 2 * ArcLoader::ITERATIONS));
    }
    const glm::vec3 planar(launch.velocity.x, 0.0f, launch.velocity.z);
    SetDirection(planar, _currentAngle * kRadToDeg);
    if (ballLoader.MyRigidbody) ballLoader.MyRigidbody->SetVelocity(launch.velocity);
    ballLoader.StartCurl(turnRate, launch.velocity);
    Debug::Log("[Shoot] curl=" + std::to_string(ballLoader.Curl()), this);
    return true;
}

void BallLauncher::Launched(BallLoader& ballLoader, bool isOppoTurn, bool isSlowMotionForced)
{
    // Marked before the event, so that listeners find IsShot true.
    ballLoader.SetIsShot(true);
    ballLoader.ShowTrail();

    AppActions::Shoot().Raise(ballLoader.IsFake());
    // Decoys raise Shoot too, but only a real ball slows the game.
    if (ballLoader.IsFake()) return;

    AppControl* app = AppControl::Find();
    if (!app) return;
    // isSlowMotionForced counts only on the opponent's turn.
    if (!isOppoTurn)
        app->DoSlowMotion(0.5f, engine::Random::Range(0.2f, 0.3f), 2.0f);
    else if (isSlowMotionForced)
        app->DoSlowMotion(1.0f, 0.0f, 2.0f);
    else
        app->DoSlowMotion(0.4f, 0.0f, 0.6f);
}

} // namespace App::Stadium
