// A half-line in world space; direction is kept normalised.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(glm::length(d) > 0.0f ? glm::normalize(d) : d) {}
    [[nodiscard]] glm::vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

} // namespace engine
