#pragma once

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace Adventures {

// One numbered place of a moving character, from a map entry of its template.
struct TeleportPosition {
    int index = 0;
    engine::Vector3 position{};
    bool rotation = false;

    TeleportPosition() = default;
    // "show_button_order", "position" ([x, y] or [x, y, z]) and "rotation".
    explicit TeleportPosition(const engine::JSONNode& entry);
};

}  // namespace Adventures
