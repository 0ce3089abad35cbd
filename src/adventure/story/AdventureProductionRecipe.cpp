#include "src/adventure/story/AdventureProductionRecipe.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureProductionRecipe::ResetList() {
    NotInClient::Reached("Adventures::AdventureProductionRecipe::ResetList");
}

const AdventureProductionRecipe* AdventureProductionRecipe::GetRecipeData(const std::string& /*recipeId*/) {
    NotInClient::Reached("Adventures::AdventureProductionRecipe::GetRecipeData");
    return nullptr;
}

std::vector<const AdventureProductionRecipe*> AdventureProductionRecipe::GetRecipeListByReward(
    const std::string& /*itemId*/) {
    NotInClient::Reached("Adventures::AdventureProductionRecipe::GetRecipeListByReward");
    return {};
}

}  // namespace Adventures
