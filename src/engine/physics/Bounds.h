// An axis-aligned box in world space (centre and half sizes), the shape the
// game asks of a collider when it tests whether a point lies inside it.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half sizes

    [[nodiscard]] static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) noexcept
    {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }
    [[nodiscard]] glm::vec3 Min() const noexcept { return center - extents; }
    [[nodiscard]] glm::vec3 Max() const noexcept { return center + extents; }
    [[nodiscard]] glm::vec3 Size() const noexcept { return extents * 2.0f; }

    // Inclusive on every face, so a point on the surface is inside.
    [[nodiscard]] bool Contains(const glm::vec3& p) const noexcept
    {
        const glm::vec3 lo = Min();
        const glm::vec3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

} // namespace engine
