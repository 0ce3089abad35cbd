#pragma once

#include "engine/core/Component.h"

namespace Adventures {

// Marks the floating bomb's collider (on the map objects' layer), so the
// input's hit test finds the bomb and starts its drag.
class AdventureBombDrag : public engine::Component {};

}  // namespace Adventures
