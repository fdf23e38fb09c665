// Canvas scale: fit the reference, expand the other way.
#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

CanvasScale ComputeCanvasScale(glm::vec2 windowSize, glm::vec2 reference) noexcept
{
    CanvasScale s;
    s.windowSize = glm::max(windowSize, glm::vec2(1.0f));
    s.scale = std::min(s.windowSize.x / reference.x, s.windowSize.y / reference.y);
    s.canvasSize = s.windowSize / s.scale;
    return s;
}

} // namespace engine
