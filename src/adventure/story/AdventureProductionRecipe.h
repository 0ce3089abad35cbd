#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// A production recipe of the island (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureProductionRecipe {
public:
    // Clears the recipe list.
    static void ResetList();
};

}  // namespace Adventures
