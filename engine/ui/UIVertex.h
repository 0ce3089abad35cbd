#pragma once

#include "engine/math/Vector.h"

namespace engine {

// One vertex of a UI mesh: position in the graphic's local space, tint and
// texture coordinate.
struct UIVertex {
    Vector3 position{};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector2 uv{};
    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

}  // namespace engine
