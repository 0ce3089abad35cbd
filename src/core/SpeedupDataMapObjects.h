/*
 * Groups six cost tables in one JSON record, each under the key that is its field's name, with
 * rows that price a range of remaining minutes.
 */
#pragma once

#include <vector>

#include "engine/data/JSONRecord.h"
#include "src/core/MainManager.h"
#include "src/core/SpeedupItemDataMapObjects.h"

// The speed-up cost tables, one per kind of timer.
class MainManager::SpeedupDataMapObjects {
public:
    std::vector<SpeedupItemDataMapObjects> crops;
    std::vector<SpeedupItemDataMapObjects> trees;
    std::vector<SpeedupItemDataMapObjects> animals;
    std::vector<SpeedupItemDataMapObjects> pets;
    std::vector<SpeedupItemDataMapObjects> recipes;
    std::vector<SpeedupItemDataMapObjects> mine;
    // A new table must be named here too, or it stays empty after reading.
    ENGINE_RECORD_INSIDE(SpeedupDataMapObjects, crops, trees, animals, pets, recipes, mine)
};
