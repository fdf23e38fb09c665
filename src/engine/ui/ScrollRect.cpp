/*
 * Scrolls by writing the content's anchoredPosition.y, where the offset itself is kept. Drag,
 * wheel and normalized position all end in SetScrollOffset, which clamps to the range measured at
 * that moment and raises the event only when the offset changes.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine {

void ScrollRect::Awake()
{
    if (!GetComponent<RectMask>())
        GetGameObject()->AddComponent<RectMask>();
}

float ScrollRect::ScrollRange() const
{
    const GameObject* c = content.Get();
    if (!c || !c->GetRectTransform())
        return 0.f;
    const float viewport = WorldRectOf(*GetGameObject()).height;
    const float height = WorldRectOf(*c).height;
    return std::max(0.f, height - viewport);
}

float ScrollRect::ScrollOffset() const
{
    const GameObject* c = content.Get();
    return (c && c->GetRectTransform()) ? c->GetRectTransform()->anchoredPosition.y : 0.f;
}

void ScrollRect::SetScrollOffset(float offset)
{
    GameObject* c = content.Get();
    if (!c || !c->GetRectTransform() || !vertical)
        return;
    const float clamped = std::clamp(offset, 0.f, ScrollRange());
    float& y = c->GetRectTransform()->anchoredPosition.y;
    if (clamped == y)
        return;
    y = clamped;
    onValueChanged.Invoke(VerticalNormalizedPosition());
}

float ScrollRect::VerticalNormalizedPosition() const
{
    const float range = ScrollRange();
    // With content 1000 high in a viewport of 400 the range is 600, so offset 150 gives 1 - 0.25 =
    // 0.75. Content that fits reports 1, which also avoids dividing by zero.
    return range > 0.f ? 1.f - ScrollOffset() / range : 1.f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    SetScrollOffset((1.f - std::clamp(position, 0.f, 1.f)) * ScrollRange());
}

// Canvas y grows downwards; content offset grows as the content moves up.
void ScrollRect::OnDrag(PointerEventData& data) { SetScrollOffset(ScrollOffset() - data.delta.y); }

void ScrollRect::OnScroll(PointerEventData& data)
{
    // One step away from the user (y = 1) lowers the offset by 60 at the default sensitivity,
    // towards the top.
    SetScrollOffset(ScrollOffset() - data.scrollDelta.y * scrollSensitivity);
}

} // namespace engine
