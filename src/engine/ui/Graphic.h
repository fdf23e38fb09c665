// Base of everything the canvas paints (Image, Text): a colour, a tint that
// controls set for their pressed and disabled looks, and whether the event
// system may hit it. Painting reads state and never writes it.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    // A multiplier set by Selectable transitions, not authored.
    Color tint = Color::White();
    // False: pointer events pass through to what lies below.
    bool raycastTarget = true;

    // `rect` in canvas units (origin top left); `alpha` of the groups above.
    virtual void Paint(UiDrawList& list, const UiRect& rect, float alpha) const = 0;

    // The final colour after tint and group alpha.
    [[nodiscard]] glm::vec4 FinalColor(float alpha) const noexcept
    {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }
};

} // namespace engine
