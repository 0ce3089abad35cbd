#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;

// Hit queries over every collider of the loaded scenes.
class Physics2D {
public:
    // Every collider that takes hits and covers the world point, by
    // increasing world depth (the nearest to the camera first), colliders
    // at the same depth in the order they were added. The pointers are for
    // use at once: keep a Ref to hold one past the frame.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
};

}  // namespace engine
