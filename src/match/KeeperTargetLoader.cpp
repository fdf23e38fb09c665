/*
 * Gives the keeper its target by moving this object to the predicted crossing point in each
 * physics step while the ball flies. A launch may first draw a wrong guess, which then stays in
 * force and spoils every later prediction that finds a crossing. A curling ball has its velocity
 * replaced by the one the keeper believes in before the same prediction runs.
 */
#include "match/KeeperTargetLoader.h"

#include "base/AppActions.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "match/BallLoader.h"
#include "match/KeeperLoader.h"
#include "match/ShotCurl.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace App::Stadium {

void KeeperTargetLoader::Awake() { _onShoot = AppActions::Shoot().Connect(this, &KeeperTargetLoader::OnShoot); }
void KeeperTargetLoader::OnDestroy() { _onShoot.Disconnect(); }

void KeeperTargetLoader::OnShoot(bool)
{
    KeeperLoader* keeper = _refs.keeperLoader.Get();
    // CanPredictWrongDirection may use up a random draw itself, before the three below. When it
    // says no, the factor stays as it was, neutral by default.
    if (!keeper || !keeper->CanPredictWrongDirection()) return;
    // One draw after another, in this order: the seeded kicks depend on it.
    _stupidFactor.x = engine::Random::Range(-1.5f, 1.5f);
    _stupidFactor.y = engine::Random::Range(0.2f, 1.3f);
    _stupidFactor.direction = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

std::optional<glm::vec3> KeeperTargetLoader::LinePlaneIntersection(const glm::vec3& point, const glm::vec3& direction,
                                                                   const glm::vec3& planePoint,
                                                                   const glm::vec3& planeNormal)
{
    const float numerator = glm::dot(planePoint - point, planeNormal);
    const float denominator = glm::dot(direction, planeNormal);
    if (denominator == 0.0f) return std::nullopt;
    // The ratio may be negative: this is a line, not a ray, so a plane behind the point is met
    // too.
    return point + direction * (numerator / denominator);
}

glm::vec3 KeeperTargetLoader::Predict(const glm::vec3& position, const glm::vec3& velocity) const
{
    // Normalising a zero vector has no valid result, so a ball slower than about 0.03 units per
    // second gives the origin.
    if (glm::dot(velocity, velocity) <= 0.001f) return glm::vec3(0.0f);
    const engine::Transform* mark = _refs.targetMark.Get();
    const glm::vec3 markPos = mark ? mark->Position() : glm::vec3(0.0f, 0.0f, KeeperLoader::PLANE_Z);
    const glm::vec3 normal = mark ? mark->Up() : glm::vec3(0.0f, 0.0f, 1.0f);
    const auto hit = LinePlaneIntersection(position, glm::normalize(velocity), markPos, normal);
    if (!hit) return {position.x, position.y, markPos.z};
    // Clamping comes before the guess, so the result may leave the clamped range: a crossing at x
    // = 3 with direction -1 and x = 0.5 becomes -2.5.
    return {std::clamp(hit->x, -5.0f, 5.0f) * _stupidFactor.direction + _stupidFactor.x,
            std::clamp(hit->y, 0.0f, 3.0f) + _stupidFactor.y, hit->z};
}

glm::vec3 KeeperTargetLoader::SeenVelocity(const BallLoader& ball, const glm::vec3& position, const glm::vec3& velocity) const
{
    // The line to where the arc meets the plane runs along the heading half
    // the rest of the turn ahead of now; the keeper foresees its level's share
    // of the turn from the launch to there, and takes the rest for straight.
    const engine::Transform* mark = _refs.targetMark.Get();
    const float planeZ = mark ? mark->Position().z : KeeperLoader::PLANE_Z;
    const float left = velocity.z > 0.0f ? std::max(0.0f, (planeZ - position.z) / velocity.z) : 0.0f;
    const KeeperLoader* keeper = _refs.keeperLoader.Get();
    const float foreseen = keeper ? keeper->CurLevel().SwerveRead : 0.0f;
    // With a share of 0.3, a turn rate of 0.4, 0.5 seconds curled and 0.6 left, the turn is 0.3 *
    // 0.4 * 0.8 = 0.096.
    const float turn = foreseen * ball.TurnRate() * (ball.CurlTime() + 0.5f * left);
    const float planar = glm::length(glm::vec2(velocity.x, velocity.z));
    // Horizontal speed and vertical velocity stay real, so only the heading is misread, not the
    // steepness of the flight.
    return ShotCurl::TurnHorizontal(ball.LaunchHeading(), turn) * planar + glm::vec3(0.0f, velocity.y, 0.0f);
}

void KeeperTargetLoader::FixedUpdate()
{
    const KeeperLoader* keeper = _refs.keeperLoader.Get();
    BallLoader* ball = keeper ? keeper->MyBallLoader() : nullptr;
    // With no ball in flight the target stays where it was last put.
    if (!ball || !ball->IsShot() || !ball->MyRigidbody) return;
    const glm::vec3 position = ball->MyRigidbody->Position();
    glm::vec3 velocity = ball->MyRigidbody->Velocity();
    if (ball->IsCurling()) velocity = SeenVelocity(*ball, position, velocity);
    GetTransform().SetPosition(Predict(position, velocity));
}

} // namespace App::Stadium
