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
    // Equal within a relative tolerance, with a small absolute floor near zero.
    static bool Approximately(float a, float b);
};

}  // namespace engine
