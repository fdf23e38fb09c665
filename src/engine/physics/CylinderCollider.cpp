#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The radius follows the larger of the two scales across the axis.
float RadialScale(const glm::vec3& scale, Axis axis)
{
    const int a = (int(axis) + 1) % 3;
    const int b = (int(axis) + 2) % 3;
    return std::max(std::abs(scale[a]), std::abs(scale[b]));
}

} // namespace

void CylinderCollider::Set(float radius, float height, Axis direction)
{
    _radius = radius;
    _height = height;
    _direction = direction;
    ShapeChanged();
}

ShapeDesc CylinderCollider::Shape(const glm::vec3& scale) const
{
    return ShapeDesc::Cylinder(_radius * RadialScale(scale, _direction), _height * std::abs(scale[int(_direction)]), _direction, Center() * scale);
}

} // namespace engine
