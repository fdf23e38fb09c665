// Callbacks for the raw press and release of an area, for controls that
// need more than a click (an area held for a while).
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PointerTrigger : public Component, public PointerHandler {
public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    [[nodiscard]] unsigned Handles() const noexcept override
    {
        return PointerEventKind::Down | PointerEventKind::Up;
    }
    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
};

} // namespace engine
