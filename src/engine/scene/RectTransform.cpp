/*
 * Places a UI rectangle in its parent's: anchors take shares of the parent, while sizeDelta and
 * anchoredPosition add pixels.
 */
#include "engine/scene/RectTransform.h"

namespace engine {

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const noexcept
{
    // Anchors 0.25 to 0.75 in a parent 1000 wide with a delta of -20 give 480.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

Rect RectTransform::RectIn(const Rect& parent) const noexcept
{
    const glm::vec2 parentMin = parent.Min();
    const glm::vec2 parentSize{parent.width, parent.height};
    const glm::vec2 size = SizeIn(parentSize);
    // The anchor reference point is where the pivot sits when anchoredPosition is zero.
    const glm::vec2 anchorRef = parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 pivotPos = anchorRef + anchoredPosition;
    // With the defaults in a parent 400 wide, the pivot lands at 200 and the left edge at 150.
    const glm::vec2 lowerLeft = pivotPos - size * pivot;
    return {lowerLeft.x, lowerLeft.y, size.x, size.y};
}

void RectTransform::StretchToParent() noexcept
{
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    anchoredPosition = {0.f, 0.f};
    sizeDelta = {0.f, 0.f};
}

} // namespace engine
