// A sphere collider (the ball).
// Owned by its GameObject; see Collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    [[nodiscard]] float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);

    [[nodiscard]] ShapeDesc Shape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
