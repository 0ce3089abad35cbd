#pragma once

#include "src/features/trade/TreasureIslandBehaviour.h"

// The island market window (trade islands and market).
class IslandMarketUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Fills the window for an island (none: the window shows no island); the caller shows it.
    static void Set(const TreasureIslandBehaviour::Data* data);
};
