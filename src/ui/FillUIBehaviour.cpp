#include "src/ui/FillUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"

namespace {

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace

engine::Vector2 FillUIBehaviour::WithAxis(engine::Vector2 v, float value) const {
    (vertical ? v.y : v.x) = value;
    return v;
}

void FillUIBehaviour::Initialize() {
    if (mask) {
        m_MaskLength = vertical ? mask->rect().height : mask->rect().width;
        m_MaskDelta = Axis(mask->sizeDelta());
    }
    m_ValueNormalized = 0.0f;
    SetSliderNormalized(0.0f);
}

void FillUIBehaviour::SetValue(float value) {
    m_Value = value;
    SetValueNorm(InverseLerp(minValue, maxValue, value));
}

void FillUIBehaviour::SetValueNorm(float fraction) {
    m_ValueNormalized = Clamp01(fraction);
    if (!useAnimation || !(animSpeed > 0.0f)) {
        SetSliderNormalized(m_ValueNormalized);
        return;
    }
    if (isAnimating()) {
        return;  // the running one follows the new fraction
    }
    const engine::RoutineHandle started = StartRoutine(Animation());
    // A bar whose object is switched off cannot run it: it shows the new
    // fraction at once instead of keeping a stale one.
    if (!started.IsValid()) {
        SetSliderNormalized(m_ValueNormalized);
    }
    AnimationCoroutine = engine::RoutineScheduler::IsRunning(started) ? started : engine::RoutineHandle{};
}

bool FillUIBehaviour::isAnimating() const { return engine::RoutineScheduler::IsRunning(AnimationCoroutine); }

void FillUIBehaviour::SetSliderNormalized(float fraction) {
    if (!mask) {
        return;
    }
    float d = m_MaskDelta + Lerp(-m_MaskLength, 0.0f, fraction);
    // The length shown is the full length less what the mask gave up from
    // its full size delta; for a mask stretched over the bar (size delta 0
    // when full) that is d + length.
    if (isCheckMinMaskWidth && d - m_MaskDelta + m_MaskLength < minMaskWidth) {
        d = minMaskWidth - m_MaskLength + m_MaskDelta;
    }
    mask->SetSizeDelta(WithAxis(mask->sizeDelta(), d));
    if (!ignoreResizeFill && fill) {
        fill->SetSizeDelta(WithAxis(fill->sizeDelta(), -d));
    }
}

float FillUIBehaviour::ShownFraction() const {
    if (!mask) {
        return 0.0f;
    }
    return InverseLerp(-m_MaskLength, 0.0f, Axis(mask->sizeDelta()) - m_MaskDelta);
}

engine::Routine FillUIBehaviour::Animation() {
    float t = ShownFraction();
    bool first = true;
    for (;;) {
        const float s = static_cast<float>(engine::Time::deltaTime()) * animSpeed;
        if (!first) {
            t = Lerp(t, m_ValueNormalized, s);
        }
        first = false;
        if (s < std::fabs(t - m_ValueNormalized)) {
            SetSliderNormalized(t);
            co_await engine::NextFrame();
            continue;
        }
        SetSliderNormalized(m_ValueNormalized);
        AnimationCoroutine = {};
        co_return;
    }
}
