#pragma once

#include "engine/data/JSONRecord.h"
#include "src/core/MainManager.h"

// One row of a speed-up cost table: `value` rubies for a remaining time of
// `from` to `to` whole minutes.
class MainManager::SpeedupItemDataMapObjects {
public:
    int from = 0;
    int to = 0;
    int value = 0;
    ENGINE_RECORD_INSIDE(SpeedupItemDataMapObjects, from, to, value)
};
