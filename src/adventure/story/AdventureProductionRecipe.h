#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

namespace Adventures {

// A production recipe of the island (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureProductionRecipe {
public:
    // Clears the recipe list.
    static void ResetList();
    // Reads a building template's recipe array ("craft_products_list") under
    // the template's id.
    static void InitRecipeFromTemplate(const engine::JSONNode& recipesArray, const std::string& templateId);

    std::string id;
    // How many the island lets be made from one building; below 1 no limit.
    int maxCount = 0;
    // The recipe of that id, or null; none is known until the productions come.
    static const AdventureProductionRecipe* GetRecipeData(const std::string& recipeId);
    // The recipes whose product is the item.
    static std::vector<const AdventureProductionRecipe*> GetRecipeListByReward(const std::string& itemId);
};

}  // namespace Adventures
