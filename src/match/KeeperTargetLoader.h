// The point where the goalkeeper expects the followed ball to cross its
// plane (the plane of its target mark), predicted every physics step from the
// ball's position and velocity, spoiled by the keeper's wrong guess of the
// current kick. A curling ball is read along the direction it was struck in,
// with the share of its swerve the keeper's level foresees, so a bent shot
// beats the keeper more often than a straight one. Part of the keeper; the keeper reads its position.
#pragma once

#include "engine/core/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <optional>
#include <utility>

namespace App::Stadium {

class BallLoader;
class KeeperLoader;

class KeeperTargetLoader : public engine::Component {
public:
    // What the keeper's Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<KeeperLoader> keeperLoader;
        engine::Ref<engine::Transform> targetMark;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The wrong guess of the current kick: the crossing point mirrored by
    // `direction` and moved by `x`, `y`. Drawn on each real shot; tests set it.
    struct StupidFactor {
        float x = 0.0f;
        float y = 0.0f;
        float direction = 1.0f;
    };
    void SetStupidFactor(const StupidFactor& factor) noexcept { _stupidFactor = factor; }
    [[nodiscard]] const StupidFactor& GetStupidFactor() const noexcept { return _stupidFactor; }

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
    Refs _refs;
    StupidFactor _stupidFactor;
    engine::Connection _onShoot;
};

} // namespace App::Stadium
