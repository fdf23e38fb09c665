// A perspective camera on a scene object: it looks along the object's +z.
// The main camera (tag "MainCamera", else the first enabled camera) gives
// the 3D view; its background colours paint the sky. Screen points are
// pixels with the origin at the bottom left, as touch code expects.
#pragma once

#include "engine/core/Color.h"
#include "engine/physics/Ray.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.36f, 0.58f, 0.86f, 1.0f}; // sky overhead
    Color horizonColor{0.72f, 0.84f, 0.95f, 1.0f};    // sky at the horizon

    [[nodiscard]] static Camera* Main();

    // The view for a screen of `screenSize` pixels (default: the Screen's).
    [[nodiscard]] CameraView View(glm::vec2 screenSize) const;
    [[nodiscard]] CameraView View() const;
    [[nodiscard]] float Aspect() const;

    // x, y: pixels from the bottom left; z: distance in front of the camera
    // (negative behind it).
    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    [[nodiscard]] Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _listed = false;
};

} // namespace engine
