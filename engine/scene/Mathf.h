#pragma once

namespace engine {

// The few scalar helpers the scene and UI code share. Every function is
// total: a degenerate range gives a defined answer instead of a NaN.
class Mathf {
public:
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;

    static float Clamp(float value, float min, float max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);  // t clamped to 0..1
    static float LerpUnclamped(float a, float b, float t);
    // 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    // Critically damped approach of `current` towards `target` that arrives
    // in about `smoothTime` seconds without overshooting; the caller keeps
    // `currentVelocity` between calls. A step of zero or negative length
    // changes nothing; a smoothing time of zero or less arrives at once
    // (velocity 0). Speed is capped at `maxSpeed` (infinite: no cap).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
    // -2.5 -> -2), so rounding many halves adds no drift. A NaN gives 0 and a
    // value past int's range the nearest end, never an undefined cast.
    static int RoundToInt(float value);
    // Equal within a relative tolerance, with a small absolute floor near zero.
    static bool Approximately(float a, float b);
};

}  // namespace engine
