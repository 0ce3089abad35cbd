#include "src/adventure/story/AdventureProductionManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureProductionManager::LoadDataProduction(const engine::JSONNode& /*production*/,
                                                    const engine::JSONNode& /*productionLimits*/) {
    NotInClient::Reached("Adventures::AdventureProductionManager::LoadDataProduction");
}

}  // namespace Adventures
