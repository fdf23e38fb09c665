// Between the engine's Color (what game code and materials speak) and the
// glm vectors the render queue and shaders use.
#pragma once

#include "engine/core/Color.h"

#include <glm/vec4.hpp>

namespace engine {

[[nodiscard]] constexpr glm::vec4 AsVec4(const Color& c) noexcept
{
    return {c.r, c.g, c.b, c.a};
}

[[nodiscard]] constexpr Color AsColor(const glm::vec4& v) noexcept
{
    return {v.r, v.g, v.b, v.a};
}

} // namespace engine
