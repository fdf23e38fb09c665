// Cameras: the enabled list, the main one and the projections.
#include "engine/render/Camera.h"

#include "engine/core/EnabledList.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Keeps the enabled cameras in one shared list, which OnEnable and OnDisable maintain and Main
// searches. View copies the object's pose and the lens fields into a CameraView, and both screen
// conversions work through that with the current Screen size.
EnabledList<Camera>& Cameras()
{
    static EnabledList<Camera> list;
    return list;
}

} // namespace

// Leaves the list here too, so Main cannot return a destroyed camera.
Camera::~Camera()
{
    Cameras().Remove(this, _listed);
}

void Camera::OnEnable()
{
    Cameras().Add(this, _listed);
}

void Camera::OnDisable()
{
    Cameras().Remove(this, _listed);
}

Camera* Camera::Main()
{
    const auto& list = Cameras().Members();
    for (Camera* c : list)
        if (c->GetGameObject() && c->GetGameObject()->CompareTag("MainCamera"))
            return c;
    return list.empty() ? nullptr : list.front();
}

CameraView Camera::View(glm::vec2 screenSize) const
{
    const Transform& t = GetTransform();
    CameraView v;
    v.position = t.Position();
    v.rotation = t.Rotation();
    v.fieldOfView = fieldOfView;
    v.aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    v.nearPlane = nearClipPlane;
    // Keeps the far plane beyond the near one, as the projection divides by their difference.
    v.farPlane = std::max(farClipPlane, nearClipPlane + 0.01f);
    return v;
}

CameraView Camera::View() const
{
    return View(glm::vec2(Screen::Size()));
}

float Camera::Aspect() const
{
    return Screen::Aspect();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    const glm::vec2 size(Screen::Size());
    const CameraView v = View(size);
    const float depth = glm::dot(world - v.position, v.Forward());
    glm::vec4 clip = v.ViewProjection() * glm::vec4(world, 1.0f);
    // A point in the camera's own plane has no place on screen, so only its depth is returned.
    if (std::abs(clip.w) < 1e-6f)
        return {0.0f, 0.0f, depth};
    // Behind the camera w is negative and the position comes out mirrored, so callers must check z
    // first.
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const
{
    const glm::vec2 size(Screen::Size());
    // CameraView counts rows from the top.
    auto r = View(size).ScreenPointToRay({screenPoint.x, size.y - screenPoint.y}, size);
    return {r.origin, r.direction};
}

} // namespace engine
