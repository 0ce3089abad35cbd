/*
 * Remaps progress, then leaves the curve formula to QuadraticBezier.
 */
#include "src/services/TweenUniQuadraticBezier.h"

#include <algorithm>
#include <cmath>

#include "src/services/TweenQuadraticBezier.h"

Tween::UniQuadraticBezier::UniQuadraticBezier(engine::Vector3 a, engine::Vector3 control, engine::Vector3 b)
    : p0(a), p1(control), p2(b) {}

engine::Vector3 Tween::UniQuadraticBezier::Calculate(float t) const {
    // For t = 0.36 this gives 1 - 0.8 = 0.2. Only the upper side is limited: t = -3 gives s = -1,
    // before the start point.
    const float s = 1.0f - std::sqrt(std::max(0.0f, 1.0f - t));
    return CalculateQuadraticBezier(p0, p1, p2, s);
}

// Here t is the curve parameter itself, without the remapping.
engine::Vector3 Tween::UniQuadraticBezier::CalculateQuadraticBezier(engine::Vector3 p0, engine::Vector3 p1,
                                                                    engine::Vector3 p2, float t) {
    return QuadraticBezier::CalculateQuadraticBezier(p0, p1, p2, t);
}
