/*
 * Describes a sphere collider's shape under its object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius)
{
    _radius = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape(const glm::vec3& scale) const
{
    // The largest axis keeps it a sphere: scale (1, -3, 2) gives 3.
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return ShapeDesc::Sphere(_radius * s, Center() * scale);
}

} // namespace engine
