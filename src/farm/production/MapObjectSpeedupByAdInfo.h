#pragma once

#include "engine/data/JSONNode.h"

// Speed-ups of map objects by an advertisement (production); answers neutrally until that subsystem is built.
class MapObjectSpeedupByAdInfo {
public:
    static void Init(const engine::JSONNode& adManager);
};
