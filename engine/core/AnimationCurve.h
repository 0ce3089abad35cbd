#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of an AnimationCurve: the value at a time and the slopes with which
// the curve arrives (inTangent) and leaves (outTangent). An infinite tangent
// makes the segment a step that holds the left key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keys, cubic Hermite between neighbours, held flat at the
// first and last key's value outside their times. Easing of tweens, the arch
// of curved text and sound fades evaluate these.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends (tangents 0): a smooth start and stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps the keys sorted by time; a key at the time of another replaces it.
    // Returns the key's index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // 0 without keys.
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
