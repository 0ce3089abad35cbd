#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductBehaviourData.h"

// A building's queue as the player's map keeps it: the extra slots unlocked
// and the queued products.
class BaseProductionBehaviour::Data {
public:
    Data() = default;
    // `item` is the building's map entry, `unlockSlot` the profile's
    // "unlock_slot" node; the server id falls back to the entry's "id".
    Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, const std::string& serverId);

    int lvl = 0;
    std::vector<ProductBehaviour::Data> queue;
};
