// Camera matrices in the left-handed stadium convention.
#include "engine/render/CameraView.h"

#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Turns a pose and lens into matrices and converts between world points and viewport pixels. The
// direction methods rotate the local axes, ViewMatrix undoes the pose, and WorldToScreen and
// ScreenPointToRay use the combined matrix and its inverse. Rotation must be a unit quaternion,
// since its conjugate stands in for the inverse.
glm::vec3 CameraView::Forward() const noexcept
{
    return rotation * glm::vec3(0, 0, 1);
}

glm::vec3 CameraView::Right() const noexcept
{
    return rotation * glm::vec3(1, 0, 0);
}

glm::vec3 CameraView::Up() const noexcept
{
    return rotation * glm::vec3(0, 1, 0);
}

glm::mat4 CameraView::ViewMatrix() const noexcept
{
    // Inverse of the camera's rigid transform: camera space keeps x right,
    // y up and z forward.
    glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
    // A point is moved by -position first and rotated second; the other order would leave the
    // offset unrotated.
    return glm::translate(inverseRotation, -position);
}

glm::mat4 CameraView::ProjectionMatrix() const noexcept
{
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

std::optional<glm::vec2> CameraView::WorldToScreen(glm::vec3 world, glm::vec2 size) const noexcept
{
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-6f)
        return std::nullopt;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Flips y: ndc.y 0.5 on a viewport 200 pixels high lands on row 50.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
}

CameraView::Ray CameraView::ScreenPointToRay(glm::vec2 point, glm::vec2 size) const noexcept
{
    glm::vec2 ndc((point.x / size.x) * 2.0f - 1.0f, 1.0f - (point.y / size.y) * 2.0f);
    glm::mat4 inverse = glm::inverse(ViewProjection());
    // Clip depth runs from -1 at the near plane to 1 at the far one.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

glm::quat EulerDegrees(glm::vec3 degrees) noexcept
{
    return QuatFromEuler(degrees);
}

} // namespace engine
