// The point where the goalkeeper expects the followed ball to cross its
// plane (the plane of _targetMark), predicted every physics step from the
// ball's position and velocity, spoiled by the keeper's wrong guess of the
// current kick. A curling ball is read along the direction it was struck in,
// with the share of its swerve the keeper's level foresees, so a bent shot
// beats the keeper more often than a straight one. Part of the keeper; the keeper reads its position.
#pragma once

#include "engine/core/Connection.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <optional>

namespace App::Stadium {

class BallLoader;
class KeeperLoader;

class KeeperTargetLoader : public engine::Component {
public:
    KeeperLoader* _keeperLoader = nullptr;
    engine::Transform* _targetMark = nullptr;
    float _stupidFactorX = 0.0f;
    float _stupidFactorY = 0.0f;
    float _stupidFactorDirection = 1.0f;

    // Where the line through `point` along `direction` meets the plane; none when parallel.
    [[nodiscard]] static std::optional<glm::vec3> LinePlaneIntersection(const glm::vec3& point, const glm::vec3& direction,
                                                                        const glm::vec3& planePoint,
                                                                        const glm::vec3& planeNormal);
    // The target for a ball at `position` moving at `velocity`.
    [[nodiscard]] glm::vec3 Predict(const glm::vec3& position, const glm::vec3& velocity) const;

    // The velocity the keeper reads a curling `ball` by: along its launch, turned by the foreseen swerve.
    [[nodiscard]] glm::vec3 SeenVelocity(const BallLoader& ball, const glm::vec3& position, const glm::vec3& velocity) const;

    void OnShoot(bool isFake);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    engine::Connection _onShoot;
};

} // namespace App::Stadium
