#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// One graphic under the pointer. depth is its place among the cast's hits in
// hierarchy order (later = drawn over); sortingOrder is that of its root canvas.
struct RaycastResult {
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;
};

}  // namespace engine
