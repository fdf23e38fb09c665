// How a surface is drawn: colour, optional texture, blending and lighting.
// A plain value; renderer components hold one (or share one through a
// shared_ptr, as the goal net switches between its two materials).
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine {

enum class BlendMode {
    Opaque,      // depth-written, drawn first
    Cutout,      // opaque, pixels under alphaCutoff discarded (nets, fences)
    Transparent, // alpha blended, sorted back to front, no depth write
    Additive,    // glows and flashes, sorted with the transparent ones
};

struct Material {
    Color color = Color::White();
    std::shared_ptr<const Texture> texture; // none: plain colour
    BlendMode blend = BlendMode::Opaque;
    float alphaCutoff = 0.5f;               // Cutout only
    bool lit = true;                        // false: colour as is (sky, markings, glows)
    bool doubleSided = false;
    glm::vec2 uvScale{1.0f};
    glm::vec2 uvOffset{0.0f};
    glm::vec3 emission{0.0f};               // added after lighting
    int sortingOrder = 0;                   // transparent: higher draws later at equal depth

    [[nodiscard]] bool IsTransparent() const noexcept
    {
        return blend == BlendMode::Transparent || blend == BlendMode::Additive;
    }
};

} // namespace engine
