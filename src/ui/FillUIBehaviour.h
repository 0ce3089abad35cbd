#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

// A progress bar drawn by a mask: the fraction of the range sets how much of
// the fill rectangle the mask uncovers along its axis, at once or easing
// towards it. The fill under the mask grows by what the mask loses, so the
// picture does not stretch.
class FillUIBehaviour : public engine::Component {
public:
    // Editor fields.
    bool vertical = false;
    bool ignoreResizeFill = false;
    engine::Ref<engine::RectTransform> mask;
    engine::Ref<engine::RectTransform> fill;
    float maxValue = 1.0f;
    float minValue = 0.0f;
    bool isCheckMinMaskWidth = false;
    float minMaskWidth = -1.0f;
    bool useAnimation = false;
    // Easing rate per second; 0 or less snaps at once.
    float animSpeed = 5.0f;

    // Measures the mask (its full length and size delta along the axis) and
    // shows an empty bar. Every owner calls it once before the first value.
    void Initialize();

    float value() const { return m_Value; }
    void SetValue(float value);
    float valueNorm() const { return m_ValueNormalized; }
    void SetValueNorm(float fraction);
    // Draws a fraction at once.
    void SetSliderNormalized(float fraction);

    bool isAnimating() const;
    float maskLength() const { return m_MaskLength; }
    float maskDelta() const { return m_MaskDelta; }

private:
    float Axis(engine::Vector2 v) const { return vertical ? v.y : v.x; }
    engine::Vector2 WithAxis(engine::Vector2 v, float value) const;
    // The fraction the mask shows now.
    float ShownFraction() const;
    engine::Routine Animation();

    float m_MaskLength = 0.0f;
    float m_MaskDelta = 0.0f;
    float m_Value = 0.0f;
    float m_ValueNormalized = 0.0f;
    engine::RoutineHandle AnimationCoroutine;
};
