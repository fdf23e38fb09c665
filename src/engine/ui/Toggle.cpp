/*
 * Flips and stores an on/off value and updates the check graphic before any listener runs, so a
 * listener that reads the toggle already sees the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool on)
{
    if (on == _isOn)
        return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    _isOn = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark()
{
    if (GameObject* mark = checkmark.Get())
        mark->SetActive(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable() && IsActiveAndEnabled())
        SetIsOn(!_isOn);
}

} // namespace engine
