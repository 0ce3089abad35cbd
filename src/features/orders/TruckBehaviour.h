#pragma once

#include "engine/data/JSONNode.h"

// The order truck (orders); answers neutrally until that subsystem is built.
class TruckBehaviour {
public:
    static void InitStaticParams(const engine::JSONNode& config);
    // Whether the truck waits to be paid in gold.
    static void SetIsGold(bool isGold);
    // Puts the truck on the map back in the state the board's data gives.
    static void ResetMapState();
    // The truck is back and its order's bonus waits.
    static bool canComplete();
};
