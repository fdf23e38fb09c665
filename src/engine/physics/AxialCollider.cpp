/*
 * Turns a stored radius, height and axis into a shape description for a given scale. Set changes
 * the three together and announces it once; Shape computes from them on request, so the stored
 * values stay unscaled.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The radius follows the larger of the two scales across the axis.
float RadialScale(const glm::vec3& scale, Axis axis)
{
    // The other two axes, wrapping at 3: index 1 gives 2 and 0, so scale (2, 5, -3) yields 3.
    const int a = (int(axis) + 1) % 3;
    const int b = (int(axis) + 2) % 3;
    return std::max(std::abs(scale[a]), std::abs(scale[b]));
}

} // namespace

void AxialCollider::Set(float radius, float height, Axis direction)
{
    _radius = radius;
    _height = height;
    _direction = direction;
    ShapeChanged();
}

ShapeDesc AxialCollider::Shape(const glm::vec3& scale) const
{
    const float radius = _radius * RadialScale(scale, _direction);
    const float height = _height * std::abs(scale[int(_direction)]);
    const glm::vec3 center = Center() * scale;
    return _kind == ShapeDesc::Kind::Capsule ? ShapeDesc::Capsule(radius, height, _direction, center)
                                             : ShapeDesc::Cylinder(radius, height, _direction, center);
}

} // namespace engine
