#include "src/adventure/competition/AdventureCompetitionEventManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureCompetitionEventManager::UpdateDataFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile");
}

}  // namespace Adventures
