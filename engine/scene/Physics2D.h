#pragma once

#include <cstdint>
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
    // The same, keeping only colliders whose layer has its bit set in
    // layerMask (bit n for layer n).
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t layerMask);
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
};

}  // namespace engine
