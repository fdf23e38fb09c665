// Maps the UI's reference canvas (1080x1920, portrait) onto a window of any
// size: the whole reference area stays visible and the canvas grows in the
// other direction when the window's shape differs (a wider window gives a
// canvas wider than 1080). Pure arithmetic, used by the renderer and input.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct CanvasScale {
    float scale = 1.0f;              // window pixels per canvas unit
    glm::vec2 canvasSize{1080.0f, 1920.0f};
    glm::vec2 windowSize{1080.0f, 1920.0f};

    [[nodiscard]] glm::vec2 WindowToCanvas(glm::vec2 p) const noexcept { return p / scale; }
    [[nodiscard]] glm::vec2 CanvasToWindow(glm::vec2 p) const noexcept { return p * scale; }
};

inline constexpr glm::vec2 kReferenceCanvas{1080.0f, 1920.0f};

[[nodiscard]] CanvasScale ComputeCanvasScale(glm::vec2 windowSize, glm::vec2 reference = kReferenceCanvas) noexcept;

} // namespace engine
