#pragma once

#include "engine/data/JSONNode.h"

// A chest gift on the map (map objects); answers neutrally until that subsystem is built.
class ChestGiftBehaviour {
public:
    static void InitConfig(const engine::JSONNode& chestGifts);
};
