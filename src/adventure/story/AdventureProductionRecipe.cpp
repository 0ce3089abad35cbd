#include "src/adventure/story/AdventureProductionRecipe.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureProductionRecipe::ResetList() {
    NotInClient::Reached("Adventures::AdventureProductionRecipe::ResetList");
}

void AdventureProductionRecipe::InitRecipeFromTemplate(const engine::JSONNode& /*recipesArray*/,
                                                       const std::string& /*templateId*/) {
    NotInClient::Reached("Adventures::AdventureProductionRecipe::InitRecipeFromTemplate");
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
