// What a camera sees: where it stands, where it looks and its lens. Cameras
// look along their local +z with +x to the right and +y up (the stadium's
// left-handed convention); rotation is a quaternion as transforms store it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f; // vertical, degrees
    float aspect = 9.0f / 16.0f;
    float nearPlane = 0.1f;
    float farPlane = 500.0f;

    [[nodiscard]] glm::vec3 Forward() const noexcept;
    [[nodiscard]] glm::vec3 Right() const noexcept;
    [[nodiscard]] glm::vec3 Up() const noexcept;
    [[nodiscard]] glm::mat4 ViewMatrix() const noexcept;
    [[nodiscard]] glm::mat4 ProjectionMatrix() const noexcept;
    [[nodiscard]] glm::mat4 ViewProjection() const noexcept { return ProjectionMatrix() * ViewMatrix(); }

    // Where a world point lands on a viewport of `size` pixels (origin top
    // left, y down); empty when the point is behind the camera.
    [[nodiscard]] std::optional<glm::vec2> WorldToScreen(glm::vec3 world, glm::vec2 size) const noexcept;
    // The ray through a viewport point: origin on the near plane, unit direction.
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
    };
    [[nodiscard]] Ray ScreenPointToRay(glm::vec2 point, glm::vec2 size) const noexcept;
};

// Unity-style Euler angles in degrees (applied z, then x, then y) to a rotation.
[[nodiscard]] glm::quat EulerDegrees(glm::vec3 degrees) noexcept;

} // namespace engine
