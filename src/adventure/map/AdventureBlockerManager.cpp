#include "src/adventure/map/AdventureBlockerManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

engine::Task<> AdventureBlockerManager::GenerateBlockers(engine::JSONNode /*blocker*/) {
    NotInClient::Reached("Adventures::AdventureBlockerManager::GenerateBlockers");
    co_return;
}

bool AdventureBlockerManager::IsClearToClick(engine::Vector3 /*point*/, bool /*showArrow*/) const {
    NotInClient::Reached("Adventures::AdventureBlockerManager::IsClearToClick");
    return true;
}

}  // namespace Adventures
