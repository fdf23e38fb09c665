#include "match/KeeperTargetLoader.h"

#include "base/AppActions.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "match/BallLoader.h"
#include "match/KeeperLoader.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace App::Stadium {

void KeeperTargetLoader::Awake() { _onShoot = AppActions::Shoot().Connect(this, &KeeperTargetLoader::OnShoot); }
void KeeperTargetLoader::OnDestroy() { _onShoot.Disconnect(); }

void KeeperTargetLoader::OnShoot(bool)
{
    if (!_keeperLoader || !_keeperLoader->CanPredictWrongDirection()) return;
    _stupidFactorX = engine::Random::Range(-1.5f, 1.5f);
    _stupidFactorY = engine::Random::Range(0.2f, 1.3f);
    _stupidFactorDirection = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

std::optional<glm::vec3> KeeperTargetLoader::LinePlaneIntersection(const glm::vec3& point, const glm::vec3& direction,
                                                                   const glm::vec3& planePoint,
                                                                   const glm::vec3& planeNormal)
{
    const float numerator = glm::dot(planePoint - point, planeNormal);
    const float denominator = glm::dot(direction, planeNormal);
    if (denominator == 0.0f) return std::nullopt;
    return point + direction * (numerator / denominator);
}

glm::vec3 KeeperTargetLoader::Predict(const glm::vec3& position, const glm::vec3& velocity) const
{
    if (glm::dot(velocity, velocity) <= 0.001f) return glm::vec3(0.0f);
    const glm::vec3 markPos = _targetMark ? _targetMark->Position() : glm::vec3(0.0f, 0.0f, KeeperLoader::PLANE_Z);
    const glm::vec3 normal = _targetMark ? _targetMark->Up() : glm::vec3(0.0f, 0.0f, 1.0f);
    const auto hit = LinePlaneIntersection(position, glm::normalize(velocity), markPos, normal);
    if (!hit) return {position.x, position.y, markPos.z};
    return {std::clamp(hit->x, -5.0f, 5.0f) * _stupidFactorDirection + _stupidFactorX,
            std::clamp(hit->y, 0.0f, 3.0f) + _stupidFactorY, hit->z};
}

void KeeperTargetLoader::FixedUpdate()
{
    BallLoader* ball = _keeperLoader ? _keeperLoader->MyBallLoader() : nullptr;
    if (!ball || !ball->IsShot() || !ball->MyRigidbody) return;
    GetTransform().SetPosition(Predict(ball->MyRigidbody->Position(), ball->MyRigidbody->Velocity()));
}

} // namespace App::Stadium
