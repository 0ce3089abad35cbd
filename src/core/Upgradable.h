#pragma once

#include <cstdint>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"

// The map record of a storage or an animal house: where it stands and its
// upgrade level.
class MainManager::Upgradable {
public:
    Upgradable() = default;
    // A storage's level is its "conf" / "level" minus 1 when present; an
    // animal house's is the number of its entries in the profile's unlock
    // slots (the member named by the item's "id").
    Upgradable(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, std::uint64_t map_id);

    MapObjectBehaviour::Data tile;
    int lvl = 0;
};
