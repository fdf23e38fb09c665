// Base of the controls a user presses (Button, Toggle, Slider, InputField):
// the interactable switch, which also follows the CanvasGroups above, and the
// pressed state, shown by tinting the target graphic (darker while pressed,
// faded while not interactable).
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    struct Tints {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color disabled{1.f, 1.f, 1.f, 0.45f};
    };
    Tints tints;
    // The graphic that shows the state; the Image on the same object by default.
    Ref<Graphic> targetGraphic;
    // Keyboard and pad focus (FocusNavigator): the control the focus starts
    // on when its screen or dialog comes up, and whether it takes focus at all
    // (a hidden area does not).
    bool defaultFocus = false;
    bool focusable = true;

    [[nodiscard]] bool IsInteractable() const;
    void SetInteractable(bool interactable);
    [[nodiscard]] bool IsPressed() const noexcept { return _pressed; }

    [[nodiscard]] unsigned Handles() const noexcept override
    {
        return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Click;
    }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RefreshTint();

private:
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace engine
