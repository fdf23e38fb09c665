/*
 * Keeps a box's unscaled edge lengths and builds its scaled shape on request.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size)
{
    _size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape(const glm::vec3& scale) const
{
    // A mirrored scale must not make half sizes negative, but it does move the centre across.
    return ShapeDesc::Box(glm::abs(_size * scale) * 0.5f, Center() * scale);
}

} // namespace engine
