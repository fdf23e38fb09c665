// A cylinder collider (posts and crossbar); height runs along the chosen axis.
// Owned by its GameObject; see Collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider final : public Collider {
public:
    [[nodiscard]] float Radius() const noexcept { return _radius; }
    [[nodiscard]] float Height() const noexcept { return _height; }
    [[nodiscard]] Axis Direction() const noexcept { return _direction; }
    void Set(float radius, float height, Axis direction = Axis::Y);

    [[nodiscard]] ShapeDesc Shape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

} // namespace engine
