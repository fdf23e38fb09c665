// A horizontal value control between minValue and maxValue: pressing or
// dragging sets the value from the pointer's place along the slider. The fill
// is stretched from the left to the value and the handle placed on it.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    Ref<GameObject> fill;
    Ref<GameObject> handle;
    bool wholeNumbers = false;

    void SetRange(float minValue, float maxValue);
    [[nodiscard]] float MinValue() const noexcept { return _min; }
    [[nodiscard]] float MaxValue() const noexcept { return _max; }
    [[nodiscard]] float Value() const noexcept { return _value; }
    // Clamped (and rounded with wholeNumbers); listeners hear changes.
    void SetValue(float value);
    [[nodiscard]] float NormalizedValue() const noexcept;

    [[nodiscard]] unsigned Handles() const noexcept override
    {
        return Selectable::Handles() | PointerEventKind::BeginDrag | PointerEventKind::Drag;
    }
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();
    float _min = 0.f;
    float _max = 1.f;
    float _value = 0.f;
};

} // namespace engine
