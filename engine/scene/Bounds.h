#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box in world units, as centre and full size.
struct Bounds {
    Vector3 center{};
    Vector3 size{};

    Vector3 min() const { return center - size * 0.5f; }
    Vector3 max() const { return center + size * 0.5f; }
    bool Contains(Vector2 point) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
