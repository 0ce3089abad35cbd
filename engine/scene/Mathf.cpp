/*
 * Scalar helpers for clamping, blending, stepping, damped approach, rounding and comparison.
 * Clamp01 bounds the fraction in Lerp and InverseLerp, while LerpUnclamped may run past either
 * end. SmoothDamp alone carries state from call to call, through the caller's currentVelocity.
 */
#include "engine/scene/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Mathf::Clamp(float value, float min, float max) {
    // std::clamp is undefined for reversed limits, so they are put in order first.
    if (min > max) {
        std::swap(min, max);
    }
    return std::clamp(value, min, max);
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    // Works for a falling range too: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    if (!(smoothTime > 0.0f)) {
        currentVelocity = 0.0f;
        return target;
    }
    // The spring's exact response approximated by a Pade form, stable for
    // any step length (the step may be far longer than the smoothing time).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): smoothTime 0.5 and a step of 0.25 give omega 4, x 1 and decay 1 /
    // 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    if (std::isfinite(maxSpeed) && maxSpeed >= 0.0f) {
        const float maxChange = maxSpeed * smoothTime;
        change = std::clamp(change, -maxChange, maxChange);
    }
    // With the gap capped, the step aims at a nearer, temporary target; originalTarget keeps the
    // real one for the overshoot test.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target: an overshoot lands on it and stops.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

int Mathf::RoundToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // By hand rather than with nearbyint, whose answer hangs on the
    // process's rounding mode.
    const double v = static_cast<double>(value);
    double r = std::floor(v);
    const double fraction = v - r;
    // For -2.5 the floor is -3 and the fraction 0.5; -3 is odd, so the result moves up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) {
        r += 1.0;
    }
    // An infinity also ends here: its fraction is NaN, both tests above fail, and r stays
    // infinite.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(r);
}

bool Mathf::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The relative part takes over above a magnitude of 10; at 1000 the tolerance is 0.001.
    return std::fabs(b - a) < std::max(1e-6f * scale, 1e-5f);
}

}  // namespace engine
