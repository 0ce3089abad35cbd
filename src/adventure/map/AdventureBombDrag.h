#pragma once

#include "engine/core/Component.h"

namespace Adventures {

// Marks the floating bomb's collider (on the map objects' layer), so the
// input's hit test finds the bomb and starts its drag; while the drag lasts
// the bomb follows the finger, sub-tile by sub-tile.
class AdventureBombDrag : public engine::Component {
protected:
    void Update() override;
};

}  // namespace Adventures
