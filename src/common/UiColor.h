// The pool's colours (glm vectors) as the UI controls take them.
#pragma once

#include "engine/core/Color.h"

#include <glm/vec4.hpp>

namespace App {

[[nodiscard]] inline engine::Color ToUiColor(const glm::vec4& c) noexcept
{
    return {c.r, c.g, c.b, c.a};
}

} // namespace App
