// Base of the round colliders that run along one axis (capsule, cylinder):
// radius, end-to-end height and direction, scaled the same way for both.
// The subclass only names its shape kind; owned by its GameObject, see Collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class AxialCollider : public Collider {
public:
    [[nodiscard]] float Radius() const noexcept { return _radius; }
    [[nodiscard]] float Height() const noexcept { return _height; }
    [[nodiscard]] Axis Direction() const noexcept { return _direction; }
    void Set(float radius, float height, Axis direction = Axis::Y);

    [[nodiscard]] ShapeDesc Shape(const glm::vec3& scale) const override;

protected:
    // kind: ShapeDesc::Kind::Capsule or ShapeDesc::Kind::Cylinder.
    explicit AxialCollider(ShapeDesc::Kind kind) noexcept : _kind(kind) {}

private:
    ShapeDesc::Kind _kind;
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

} // namespace engine
