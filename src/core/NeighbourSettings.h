#pragma once

#include "engine/data/JSONRecord.h"
#include "src/core/MainManager.h"

// Visiting parameters, key "neighbour" of the game settings.
class MainManager::NeighbourSettings {
public:
    int drop_item_count = 0;
    int drop_xp = 0;
    int energy_max = 0;
    int virtual_neighbor_lvl = 0;
    int delay = 0;
    ENGINE_RECORD_INSIDE(NeighbourSettings, drop_item_count, drop_xp, energy_max, virtual_neighbor_lvl, delay)
};
