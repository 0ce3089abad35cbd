#pragma once

#include "engine/data/JSONNode.h"

// An automatic building (production); answers neutrally until that subsystem is built.
class AutoBuildingBehaviour {
public:
    static void UpdateMapObjectsFromOfferList(const engine::JSONNode& settings);
};
