// The transform of a UI object: a rectangle placed inside its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta, in
// canvas pixels (1080 x 1920 reference, y up inside the layout math).
#pragma once

#include "engine/scene/Transform.h"

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f; // x, y: the lower-left corner
    [[nodiscard]] glm::vec2 Min() const noexcept { return {x, y}; }
    [[nodiscard]] glm::vec2 Max() const noexcept { return {x + width, y + height}; }
    [[nodiscard]] glm::vec2 Center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] bool Contains(glm::vec2 p) const noexcept
    {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class RectTransform final : public Transform {
public:
    using Transform::Transform;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    glm::vec2 sizeDelta{100.f, 100.f};

    // This rectangle inside a parent rectangle given in the same space.
    [[nodiscard]] Rect RectIn(const Rect& parent) const noexcept;
    // The size this rectangle has inside a parent of the given size.
    [[nodiscard]] glm::vec2 SizeIn(glm::vec2 parentSize) const noexcept;
    // Anchors stretched over the whole parent, no offsets.
    void StretchToParent() noexcept;
};

} // namespace engine
