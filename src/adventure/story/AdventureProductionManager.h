#pragma once

#include <string>

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's productions (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureProductionManager {
public:
    // The save's "production" and "production_limits" sections (either may be missing).
    static void LoadDataProduction(const engine::JSONNode& production, const engine::JSONNode& productionLimits);
    // How many of the recipe's products were collected, and made, on this island.
    static int GetCollectedAmount(const std::string& recipeId);
    static int GetProducedAmount(const std::string& recipeId);
};

}  // namespace Adventures
