// The ray from a perspective camera through a screen point, for picking what
// the finger is on. The camera looks along its transform's +z; screen points
// are pixels from the bottom-left corner. The render module's camera uses the
// same convention.
#pragma once

#include "engine/physics/Ray.h"

#include <glm/vec2.hpp>

namespace engine {

class Transform;

struct PerspectiveView {
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.3f;
    glm::vec2 screenSize{1080.0f, 1920.0f};
};

// The ray starts on the near plane, as a picking ray should.
[[nodiscard]] Ray ScreenPointToRay(const Transform& camera, const PerspectiveView& view, const glm::vec2& screenPoint);
// The inverse: the pixel of a world point, and whether it lies in front of the camera.
[[nodiscard]] glm::vec2 WorldToScreenPoint(const Transform& camera, const PerspectiveView& view,
                                           const glm::vec3& world, bool* inFront = nullptr);

} // namespace engine
