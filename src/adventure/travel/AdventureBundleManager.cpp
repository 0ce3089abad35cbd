#include "src/adventure/travel/AdventureBundleManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureBundleManager::OnSceneChanged() {
    NotInClient::Reached("Adventures::AdventureBundleManager::OnSceneChanged");
}

void AdventureBundleManager::PrepareLoadAdventureIconsAssetBundle() {
    NotInClient::Reached("Adventures::AdventureBundleManager::PrepareLoadAdventureIconsAssetBundle");
}

bool AdventureBundleManager::isAdventureIconsAssetBundleLoaded() {
    NotInClient::Reached("Adventures::AdventureBundleManager::isAdventureIconsAssetBundleLoaded");
    return false;
}

}  // namespace Adventures
