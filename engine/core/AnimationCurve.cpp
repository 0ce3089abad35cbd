/*
 * Builds and evaluates a keyed curve. Every key enters through AddKey, which keeps the times
 * sorted and distinct; Evaluate relies on both for its binary search and for a nonzero segment
 * length.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keys may come in any order; of two with the same time, the later in the list wins.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) {
        AddKey(k);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the curve becomes one key holding valueStart.
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, 0.0f}};
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, 0.0f}};
    }
    // From (0, 0) to (1, 1) this gives 0.15625 at time 0.25, where a straight line gives 0.25.
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}};
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // NaN must be caught here: it fails every comparison, so the search below would return the end
    // iterator and read past the keys.
    if (std::isnan(time) || time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The time now lies strictly between the first and last key, so both neighbours exist. A time
    // exactly on a key makes that key the left one, so a step changes value at the key's own time.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float dt = k1.time - k0.time;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor dt on both
    // tangent terms below.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    return std::equal(a.keys_.begin(), a.keys_.end(), b.keys_.begin(), b.keys_.end(),
                      [](const Keyframe& x, const Keyframe& y) {
                          return x.time == y.time && x.value == y.value && x.inTangent == y.inTangent &&
                                 x.outTangent == y.outTangent;
                      });
}

}  // namespace engine
