/*
 * Blends linearly between two fixed points and works out their distance once, in the constructor,
 * as neither point can change afterwards.
 */
#include "src/services/TweenLine.h"

#include <cmath>

#include "engine/scene/Mathf.h"

namespace {
float Length(engine::Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

Tween::Line::Line(engine::Vector3 from, engine::Vector3 to) : p0(from), p1(to), distance(Length(to - from)) {}

engine::Vector3 Tween::Line::Calculate(float t) const {
    return p0 + (p1 - p0) * engine::Mathf::Clamp01(t);
}
