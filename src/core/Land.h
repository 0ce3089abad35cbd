#pragma once

#include <vector>

#include "engine/data/JSONRecord.h"
#include "src/core/MainManager.h"

// The numbers of the land zones that border one zone.
class MainManager::Land {
public:
    std::vector<int> indexes;
    ENGINE_RECORD_INSIDE(Land, indexes)
};
