/*
 * Passes a click to onClick only while interactable and enabled.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable() && IsActiveAndEnabled())
        onClick.Invoke();
}

} // namespace engine
