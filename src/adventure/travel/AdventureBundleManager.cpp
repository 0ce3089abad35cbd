#include "src/adventure/travel/AdventureBundleManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

std::optional<std::string> AdventureBundleManager::LoadAsset(const std::string& /*path*/,
                                                             const std::string& /*extension*/,
                                                             bool /*mainAdventureBundleOnly*/) {
    NotInClient::Reached("Adventures::AdventureBundleManager::LoadAsset");
    return std::nullopt;
}

}  // namespace Adventures
