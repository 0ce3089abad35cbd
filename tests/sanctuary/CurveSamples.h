#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/AnimationCurve.h"

namespace sanctuarytest {

// A fade or a move watched frame by frame: the values it took strictly
// between its first and last. They follow `curve` when each one is the
// curve's value at its frame's progress (`step` = frame time / duration),
// counted from some frame near the start, which the caller need not know.
// A straight line misses an eased curve by far more than the tolerance a
// quarter of the way in.
inline bool FollowsCurve(const std::vector<float>& between, const engine::AnimationCurve& curve, float step,
                         float tolerance = 0.005f) {
    if (between.size() < 3) {
        return false;
    }
    for (int offset = 0; offset <= 3; ++offset) {
        bool all = true;
        for (std::size_t i = 0; i < between.size() && all; ++i) {
            const float progress = std::fmin(1.0f, static_cast<float>(i + offset) * step);
            all = std::fabs(between[i] - curve.Evaluate(progress)) <= tolerance;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// Keeps a value that lies strictly between a and b.
inline void KeepBetween(std::vector<float>& into, float value, float a, float b, float margin = 1e-4f) {
    if (value > std::fmin(a, b) + margin && value < std::fmax(a, b) - margin) {
        into.push_back(value);
    }
}

}  // namespace sanctuarytest
