// Vectors as the match's log lines show them: "(1.80, 1.00, -0.70)".
#pragma once

#include <glm/vec3.hpp>

#include <cstdio>
#include <string>

namespace App::Stadium {

[[nodiscard]] inline std::string VectorText(const glm::vec3& v)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return buffer;
}

} // namespace App::Stadium
