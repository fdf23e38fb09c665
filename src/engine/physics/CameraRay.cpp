/*
 * Converts between screen pixels and world space in both directions, using one shared measure of
 * the view's half width and height at depth 1.
 */
#include "engine/physics/CameraRay.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::vec2 HalfExtentsAtUnitDepth(const PerspectiveView& view)
{
    // The clamp keeps the tangent finite and above zero; WorldToScreenPoint divides by it.
    const float tanHalf = std::tan(glm::radians(std::clamp(view.verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
    const float aspect = view.screenSize.y > 0.0f ? view.screenSize.x / view.screenSize.y : 1.0f;
    return {tanHalf * aspect, tanHalf};
}

} // namespace

Ray ScreenPointToRay(const Transform& camera, const PerspectiveView& view, const glm::vec2& screenPoint)
{
    // At least one pixel each way, so the division below is defined for an empty screen.
    const glm::vec2 size = glm::max(view.screenSize, glm::vec2(1.0f));
    const glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtentsAtUnitDepth(view);
    const glm::vec3 local(ndc.x * half.x, ndc.y * half.y, 1.0f);
    const glm::vec3 direction = glm::normalize(camera.TransformDirection(local));
    // local has z = 1, so this scaling gives a depth of nearPlane; the normalized direction would
    // fall short of the plane away from the centre.
    const glm::vec3 nearPoint = camera.Position() + camera.TransformDirection(local * view.nearPlane);
    return Ray(nearPoint, direction);
}

glm::vec2 WorldToScreenPoint(const Transform& camera, const PerspectiveView& view, const glm::vec3& world, bool* inFront)
{
    const glm::vec3 local = glm::inverse(camera.Rotation()) * (world - camera.Position());
    if (inFront) *inFront = local.z > 0.0f;
    // Avoids dividing by zero at the camera's own depth. Negative depths are kept and give a
    // mirrored pixel, so callers need inFront to tell.
    const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    const glm::vec2 half = HalfExtentsAtUnitDepth(view);
    const glm::vec2 ndc(local.x / depth / half.x, local.y / depth / half.y);
    return (ndc + 1.0f) * 0.5f * view.screenSize;
}

} // namespace engine
