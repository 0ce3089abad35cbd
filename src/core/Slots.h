#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"

// The queue slots of a building: how many it starts with and the price of
// each further one. Each upgrade holds the price items of that step (the
// production subsystem's upgrade record is built from these).
class MainManager::Slots {
public:
    struct Upgrade {
        std::vector<Item> items;
    };

    Slots() = default;
    Slots(int slots_start_, const std::vector<std::vector<Item>>& arrayItems);

    // "slots_start" (kept when missing) and "upgrades" rebuilt from the
    // elements that carry an "items" array (keys "name_id" and "count").
    void UpdateParams(const engine::JSONNode& json);

    int maxSlots() const { return slots_start + static_cast<int>(upgrades.size()); }

    int slots_start = 0;
    std::vector<Upgrade> upgrades;
};
