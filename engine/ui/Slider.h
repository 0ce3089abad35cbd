#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, left to right. Setting it clamps
// (and rounds with wholeNumbers); onValueChanged(value) is raised when the
// stored value changes. A press or drag sets the value from where the
// pointer is along the slider's rect. The optional fill rect's right anchor
// follows the normalised value, so it shows the filled part.
class Slider : public Selectable, public IDragHandler {
public:
    Slider() = default;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // The value is clamped again into the new range.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);

    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Event<float> onValueChanged_;
};

}  // namespace engine
