#pragma once

#include "src/features/trade/TreasureIslandBehaviour.h"

// The treasure collection window of a trade island (trade islands); answers
// neutrally until that window is built.
class IslandTreasureCollectionUIBehaviour {
public:
    // Fills the window with the island's collection and shows it.
    static void Set(const TreasureIslandBehaviour::Data& island);
};
