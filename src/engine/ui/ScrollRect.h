// A vertical scroll area: its object is the viewport (it clips), `content`
// is the child that moves, anchored at the viewport's top. Dragging moves the
// content with the pointer, the wheel moves it by scrollSensitivity per step;
// it never scrolls past either end.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

class ScrollRect : public Component, public PointerHandler {
public:
    Ref<GameObject> content;
    bool vertical = true;
    float scrollSensitivity = 60.f;
    UiEvent<float> onValueChanged; // the normalized position

    // How far the content can move: its height less the viewport's, or 0.
    [[nodiscard]] float ScrollRange() const;
    // 1 at the top, 0 at the bottom (as lists are read from the top).
    [[nodiscard]] float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    [[nodiscard]] float ScrollOffset() const;
    void SetScrollOffset(float offset);

    [[nodiscard]] unsigned Handles() const noexcept override
    {
        return PointerEventKind::BeginDrag | PointerEventKind::Drag | PointerEventKind::EndDrag |
               PointerEventKind::Scroll;
    }
    void OnDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void Awake() override;
};

} // namespace engine
