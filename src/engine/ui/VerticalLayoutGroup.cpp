/*
 * Arranges children in a column by rewriting their RectTransforms. Placement and measuring share
 * the same filter and height rule, so the fitted height agrees with where the children were put.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace engine {
namespace {
const LayoutElement* ElementOf(const GameObject& child)
{
    // A disabled LayoutElement counts as none, so its ignoreLayout and heights have no effect.
    const LayoutElement* e = child.GetComponent<LayoutElement>();
    return (e && e->IsEnabled()) ? e : nullptr;
}

bool TakesPart(const GameObject& child)
{
    if (!child.IsActiveSelf() || child.IsDestroying() || !child.GetRectTransform())
        return false;
    const LayoutElement* e = ElementOf(child);
    return !(e && e->ignoreLayout);
}

float HeightOf(const GameObject& child)
{
    float h = child.GetRectTransform()->sizeDelta.y;
    if (const LayoutElement* e = ElementOf(child)) {
        // A negative value means not set. An own height of 40 with preferred 60 and minimum 80
        // gives 80; with only a minimum of 30 it stays 40.
        if (e->preferredHeight >= 0.f)
            h = e->preferredHeight;
        if (e->minHeight >= 0.f)
            h = std::max(h, e->minHeight);
    }
    return h;
}
} // namespace

float VerticalLayoutGroup::ContentHeight() const
{
    float total = padding.top + padding.bottom;
    int count = 0;
    for (const GameObject* child : GetGameObject()->Children()) {
        if (!TakesPart(*child))
            continue;
        total += HeightOf(*child);
        ++count;
    }
    // Spacing goes between children only: three of height 50, spacing 10 and padding 5 + 5 give
    // 180.
    if (count > 1)
        total += spacing * static_cast<float>(count - 1);
    return total;
}

void VerticalLayoutGroup::ApplyLayout() const
{
    float y = padding.top;
    for (GameObject* child : GetGameObject()->Children()) {
        if (!TakesPart(*child))
            continue;
        RectTransform& rt = *child->GetRectTransform();
        const float h = HeightOf(*child);
        rt.anchorMin = {0.f, 1.f};
        rt.anchorMax = {1.f, 1.f};
        rt.pivot = {0.5f, 1.f};
        rt.anchoredPosition = {(padding.left - padding.right) * 0.5f, -y};
        // HeightOf reads this height back on the next pass and, with an unchanged LayoutElement,
        // arrives at the same value.
        rt.sizeDelta = {-(padding.left + padding.right), h};
        y += h + spacing;
    }
    if (fitContentHeight)
        if (RectTransform* own = GetGameObject()->GetRectTransform())
            own->sizeDelta.y = ContentHeight();
}

} // namespace engine
