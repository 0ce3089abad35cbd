#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

// What a pointer handler learns about the tap or drag: screen pixels from
// the bottom-left corner.
struct PointerEventData {
    Vector2 position{};
    Vector2 pressPosition{};
    Vector2 delta{};
    // A wheel's turn in notches: y above 0 away from the user (towards the
    // start of a list), x above 0 to the right.
    Vector2 scrollDelta{};
    // The object the raycast hit, and the one that took the press.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPress;
    bool dragging = false;
};

}  // namespace engine
