/*
 * Slides a box-shaped keeper towards the point where a shot ball will cross its plane. Once the
 * reaction time has passed, FixedUpdate predicts that crossing afresh on each step from the ball's
 * current position and velocity, then moves at the level's speed.
 */
#include "match/SimpleKeeper.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace App::Stadium {

namespace {
const glm::vec3 kHome(0.0f, 1.0f, SimpleKeeper::PLANE_Z);
}

float SimpleKeeper::SpeedOfLevel(int level) noexcept { return 1.5f + 1.0f * float(std::clamp(level, 1, 7)); }

SimpleKeeper* SimpleKeeper::Build(engine::GameObject* parent)
{
    engine::GameObject* keeper = engine::GameObject::Create("Keeper", parent);
    keeper->SetTag("Keeper");
    keeper->GetTransform().SetPosition(kHome);
    keeper->AddComponent<engine::BoxCollider>()->SetSize({1.1f, 1.0f, 0.3f});
    keeper->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    return keeper->AddComponent<SimpleKeeper>();
}

void SimpleKeeper::FixedUpdate()
{
    BallLoader* ball = _ball.Get();
    if (!ball || !ball->MyRigidbody || !ball->IsShot()) return;
    const float dt = engine::Time::FixedDeltaTime();
    _flightTime += dt;
    if (_flightTime < REACTION_TIME) return;

    const glm::vec3 p = ball->MyRigidbody->Position();
    const glm::vec3 v = ball->MyRigidbody->Velocity();
    if (v.z <= 0.1f || p.z > PLANE_Z) return;
    // A ball 5 m short of the plane at 20 m/s gives 0.25 s; the v.z check above keeps this
    // division away from zero.
    const float t = (PLANE_Z - p.z) / v.z;
    const float g = glm::length(engine::Physics::Gravity());
    glm::vec3 target(p.x + v.x * t, p.y + v.y * t - 0.5f * g * t * t, PLANE_Z);
    target.x = std::clamp(target.x, -3.3f, 3.3f);
    target.y = std::clamp(target.y, 0.5f, 2.0f);

    engine::Transform& self = GetTransform();
    const glm::vec3 here = self.Position();
    const glm::vec3 delta = target - here;
    const float step = SpeedOfLevel(_level) * dt;
    const float length = glm::length(delta);
    // A target within one step is taken exactly, which prevents overshoot and also covers a zero
    // length that would otherwise be divided by.
    self.SetPosition(length <= step ? target : here + delta / length * step);
}

} // namespace App::Stadium
