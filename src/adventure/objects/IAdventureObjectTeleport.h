#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// A moving character: one per template, standing at one of several
// numbered positions that the map's entries of its template give.
class IAdventureObjectTeleport {
public:
    virtual ~IAdventureObjectTeleport() = default;
    // Keeps the entry as one of the positions, keyed by its
    // "show_button_order" (0 when absent); an existing key stays.
    virtual void InitMapPosition(const engine::JSONNode& entry) = 0;
    virtual void CheckStartPosition() = 0;
};

}  // namespace Adventures
