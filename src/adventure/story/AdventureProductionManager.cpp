#include "src/adventure/story/AdventureProductionManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureProductionManager::LoadDataProduction(const engine::JSONNode& /*production*/,
                                                    const engine::JSONNode& /*productionLimits*/) {
    NotInClient::Reached("Adventures::AdventureProductionManager::LoadDataProduction");
}

int AdventureProductionManager::GetCollectedAmount(const std::string& /*recipeId*/) {
    NotInClient::Reached("Adventures::AdventureProductionManager::GetCollectedAmount");
    return 0;
}

int AdventureProductionManager::GetProducedAmount(const std::string& /*recipeId*/) {
    NotInClient::Reached("Adventures::AdventureProductionManager::GetProducedAmount");
    return 0;
}

}  // namespace Adventures
