#include "src/adventure/travel/AdventureBundleManager.h"

#include "src/core/NotInClient.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace Adventures {

std::optional<std::string> AdventureBundleManager::LoadAsset(const std::string& /*path*/,
                                                             const std::string& /*extension*/,
                                                             bool /*mainAdventureBundleOnly*/) {
    NotInClient::Reached("Adventures::AdventureBundleManager::LoadAsset");
    return std::nullopt;
}

std::shared_ptr<const engine::AudioClip> AdventureBundleManager::GetAudioClip(const std::string& /*name*/) {
    NotInClient::Reached("Adventures::AdventureBundleManager::GetAudioClip");
    return nullptr;
}

std::shared_ptr<const engine::Sprite> AdventureBundleManager::GetSprite(const std::string& /*name*/,
                                                                      const std::string& /*folder*/) {
    NotInClient::Reached("Adventures::AdventureBundleManager::GetSprite");
    return nullptr;
}

std::shared_ptr<const engine::ObjectTemplate> AdventureBundleManager::GetPrefab(const std::string& name) {
    // The adventure's own bundles come with adventure travel; until then the
    // HUD's adventure templates travel in the farm's loaded bundles.
    return MainManagerAssetLoaders::LoadPrefab(name);
}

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
