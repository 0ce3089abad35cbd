#include "src/adventure/story/AdventureScenarioManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureScenarioManager::InitData(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("Adventures::AdventureScenarioManager::InitData");
}

}  // namespace Adventures
