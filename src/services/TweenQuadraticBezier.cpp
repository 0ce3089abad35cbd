/*
 * Evaluates a three-point curve through a static formula that can also be used without a curve
 * object.
 */
#include "src/services/TweenQuadraticBezier.h"

Tween::QuadraticBezier::QuadraticBezier(engine::Vector3 a, engine::Vector3 control, engine::Vector3 b)
    : p0(a), p1(control), p2(b) {}

engine::Vector3 Tween::QuadraticBezier::Calculate(float t) const {
    return CalculateQuadraticBezier(p0, p1, p2, t);
}

engine::Vector3 Tween::QuadraticBezier::CalculateQuadraticBezier(engine::Vector3 p0, engine::Vector3 p1,
                                                                 engine::Vector3 p2, float t) {
    const float u = 1.0f - t;
    // The weights add up to 1: t = 0.5 gives 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}
