#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/data/JSONRecord.h"
#include "src/core/MainManager.h"
#include "src/core/Size.h"
#include "src/core/SpeedupDataMapObjects.h"

// The footprints, shadow parameters and speed-up cost tables, read by field
// name from the whole game settings answer. The shadow record belongs to the
// map objects and is kept as its JSON until their owner reads it.
class MainManager::Config {
public:
    std::vector<Size> sizes;
    engine::JSONNode shadows;
    SpeedupDataMapObjects speedup;

    static Config FromJson(const engine::JSONNode& gameSettings) {
        Config config;
        engine::ReadRecord(gameSettings, config);
        return config;
    }

    ENGINE_RECORD_INSIDE(Config, sizes, shadows, speedup)
};
