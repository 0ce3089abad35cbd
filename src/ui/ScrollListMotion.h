#pragma once

#include "engine/core/AnimationCurve.h"

// The tuning and the small arithmetic the one- and two-axis scroll lists
// move their content by. The folder's sources are compiled together in
// batches, so the lists share one copy here rather than each keeping its own
// in an anonymous namespace.
namespace ScrollListMotion {

inline constexpr float kTiny = 1e-10f;
inline constexpr float kInstantMoveTime = 0.05f;
inline constexpr float kDragVelocityLerp = 10.0f;

inline int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// A curve with no keys would stop every drag; it damps nothing instead.
inline float EvaluateOr(const engine::AnimationCurve& curve, float t, float fallback) {
    return curve.length() == 0 ? fallback : curve.Evaluate(t);
}

}  // namespace ScrollListMotion
