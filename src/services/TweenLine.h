#pragma once

#include "engine/math/Vector.h"
#include "src/services/TweenIPath.h"

// A straight segment; progress outside 0..1 stays at the end points.
class Tween::Line final : public Tween::IPath {
public:
    Line(engine::Vector3 p0, engine::Vector3 p1);

    engine::Vector3 Calculate(float t) const override;

    const engine::Vector3 p0;
    const engine::Vector3 p1;
    // |p1 - p0|.
    const float distance;
};
