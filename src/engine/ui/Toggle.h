// An on/off control: a click flips it and calls the onValueChanged listeners
// with the new value; the check graphic is shown while it is on.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    // Shown while on (a check mark); optional.
    Ref<GameObject> checkmark;

    [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
    // Calls the listeners when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowCheckmark();
    bool _isOn = false;
};

} // namespace engine
