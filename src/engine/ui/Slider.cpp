/*
 * Keeps a value within a range and lays out the fill and handle from it. Pointer input and
 * SetRange both go through SetValue, which limits the value, moves the visuals and then notifies.
 * Set the range before the value: SetValue(5) on the default range 0 to 1 stores 1.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minValue, float maxValue)
{
    _min = std::min(minValue, maxValue);
    _max = std::max(minValue, maxValue);
    SetValue(_value);
}

float Slider::NormalizedValue() const noexcept
{
    return _max > _min ? (_value - _min) / (_max - _min) : 0.f;
}

void Slider::SetValue(float value)
{
    // clamp would let NaN through, and NaN differs from itself, so it would always count as a
    // change.
    if (std::isnan(value))
        return;
    value = std::clamp(value, _min, _max);
    if (wholeNumbers)
        value = std::round(value);
    const bool changed = value != _value;
    _value = value;
    // Needed even when the value is unchanged: at 5, going from 0..10 to 0..20 moves the handle
    // from 0.5 to 0.25.
    UpdateVisuals();
    if (changed)
        onValueChanged.Invoke(_value);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

void Slider::SetFromPointer(const PointerEventData& data)
{
    if (!IsInteractable())
        return;
    const UiRect r = ToScreenRect(WorldRectOf(*GetGameObject()));
    if (r.width <= 0.f)
        return;
    const float t = std::clamp((data.position.x - r.x) / r.width, 0.f, 1.f);
    // With r.x 100, width 200 and the pointer at 150, t is 0.25; a range of 0 to 10 gives 2.5, or
    // 3 with wholeNumbers.
    SetValue(_min + t * (_max - _min));
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (GameObject* f = fill.Get(); f && f->GetRectTransform()) {
        RectTransform& rt = *f->GetRectTransform();
        rt.anchorMin = {0.f, 0.f};
        rt.anchorMax = {t, 1.f};
        rt.sizeDelta = {0.f, 0.f};
        rt.anchoredPosition = {0.f, 0.f};
    }
    if (GameObject* h = handle.Get(); h && h->GetRectTransform()) {
        RectTransform& rt = *h->GetRectTransform();
        rt.anchorMin = {t, 0.5f};
        rt.anchorMax = {t, 0.5f};
        rt.anchoredPosition = {0.f, 0.f};
    }
}

} // namespace engine
