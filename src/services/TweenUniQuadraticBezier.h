#pragma once

#include "engine/math/Vector.h"
#include "src/services/TweenIPath.h"

// The quadratic Bezier curve traversed slowly at first and fast at the end:
// the curve at s = 1 - sqrt(1 - t) (t = 0.75 is the plain curve's 0.5).
// Progress beyond 1 stays at the end point instead of producing NaN.
class Tween::UniQuadraticBezier final : public Tween::IPath {
public:
    UniQuadraticBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

    engine::Vector3 Calculate(float t) const override;

    static engine::Vector3 CalculateQuadraticBezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                    float t);

    const engine::Vector3 p0;
    const engine::Vector3 p1;
    const engine::Vector3 p2;
};
