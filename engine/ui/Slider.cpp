/*
 * Keeps a number within a range and turns presses and drags into that number. Setters, range
 * changes and pointer input all end in Set, which clamps the value, stores it, moves the fill and
 * then raises the event. Pointer input travels from screen point to local x to fraction to value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float value) const {
    // NaN compares unequal even to itself, so if stored it would defeat the equality test in Set.
    if (std::isnan(value)) {
        value = minValue_;
    }
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) {
        v = std::round(v);
    }
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    if (v == value_) {
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Emit(value_);
    }
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value itself did not move, yet its fraction has: 0.5 in 0..1
    // fills half, in 0..2 a quarter.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect_.Get()) {
        fill->SetAnchorMin({0.0f, fill->anchorMin().y});
        fill->SetAnchorMax({normalizedValue(), fill->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform& rt = rectTransform();
    const Vector3 local = rt.InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    const Rect r = rt.rect();
    // A rect without width has no fraction to divide out, so the value stays.
    if (r.width <= 0.0f) {
        return;
    }
    // With r.x = -50 and width 200, local x 0 gives 0.25; points past either end are held by
    // ClampValue.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) {
        SetFromPointer(data.position);
    }
}

}  // namespace engine
