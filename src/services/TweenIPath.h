#pragma once

#include "engine/math/Vector.h"
#include "src/services/Tween.h"

// A path a moving tween follows: the point at progress t.
class Tween::IPath {
public:
    virtual ~IPath() = default;
    virtual engine::Vector3 Calculate(float t) const = 0;
};
