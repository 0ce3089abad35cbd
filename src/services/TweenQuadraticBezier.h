#pragma once

#include "engine/math/Vector.h"
#include "src/services/TweenIPath.h"

// A quadratic Bezier curve from p0 to p2 pulled towards the control point p1.
// Not clamped: progress outside 0..1 extrapolates the curve.
class Tween::QuadraticBezier final : public Tween::IPath {
public:
    QuadraticBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

    engine::Vector3 Calculate(float t) const override;

    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static engine::Vector3 CalculateQuadraticBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                    float t);

    const engine::Vector3 p0;
    const engine::Vector3 p1;
    const engine::Vector3 p2;
};
