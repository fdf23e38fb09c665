// A pressable control: a click (press and release over it) while it is
// interactable calls the onClick listeners.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine
