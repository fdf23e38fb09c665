// A capsule collider; height runs end to end, caps included, along the chosen axis.
// Owned by its GameObject; see Collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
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
