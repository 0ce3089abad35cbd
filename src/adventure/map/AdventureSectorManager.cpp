/*
 * Answers fog queries with fixed values: each method passes its own qualified name to
 * NotInClient::Reached, then finishes without reading or changing a cell or sector.
 */
#include "src/adventure/map/AdventureSectorManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

engine::Task<> AdventureSectorManager::GenerateSectors(engine::JSONNode /*sector*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::GenerateSectors");
    // Makes the body a coroutine, which the Task return type needs.
    co_return;
}

engine::Vector3 AdventureSectorManager::GetSubtile(engine::Vector3 position) const {
    NotInClient::Reached("Adventures::AdventureSectorManager::GetSubtile");
    // Not snapped: x 0.3 comes back as 0.3.
    return position;
}

bool AdventureSectorManager::IsClearToClick(engine::Vector3 /*point*/) const {
    NotInClient::Reached("Adventures::AdventureSectorManager::IsClearToClick");
    return false;
}

bool AdventureSectorManager::IsClearFromFence(engine::Vector3 /*point*/) const {
    NotInClient::Reached("Adventures::AdventureSectorManager::IsClearFromFence");
    // True means no fence here, so the two click checks answer oppositely for the same point.
    return true;
}

bool AdventureSectorManager::IsSectorExists(const std::string& /*id*/) const {
    NotInClient::Reached("Adventures::AdventureSectorManager::IsSectorExists");
    // The same for every id, even one in sectorsDict.
    return false;
}

}  // namespace Adventures
