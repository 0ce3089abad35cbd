#include "src/adventure/travel/AdventureMainManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureMainManager::InitStaticParamsFromSettings(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::InitStaticParamsFromSettings");
}

void AdventureMainManager::LoadParams() {
    NotInClient::Reached("Adventures::AdventureMainManager::LoadParams");
}

void AdventureMainManager::CheckAnnounce() {
    NotInClient::Reached("Adventures::AdventureMainManager::CheckAnnounce");
}

void AdventureMainManager::OnLevelUp(int /*level*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::OnLevelUp");
}

void AdventureMainManager::InitilizeAfterReturnToMainFromAdventure() {
    NotInClient::Reached("Adventures::AdventureMainManager::InitilizeAfterReturnToMainFromAdventure");
}

bool AdventureMainManager::IsInScene() {
    NotInClient::Reached("Adventures::AdventureMainManager::IsInScene");
    return false;
}

void AdventureMainManager::PrepareLeaveAdventure() {
    NotInClient::Reached("Adventures::AdventureMainManager::PrepareLeaveAdventure");
}

void AdventureMainManager::ClearCachedBundlesOfCompletedAdventures() {
    NotInClient::Reached("Adventures::AdventureMainManager::ClearCachedBundlesOfCompletedAdventures");
}

bool AdventureMainManager::IsAdventureCompleted(std::string_view /*adventureId*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::IsAdventureCompleted");
    return false;
}

bool AdventureMainManager::IsAdventureToPlay(std::string_view /*adventureId*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::IsAdventureToPlay");
    return false;
}

void AdventureMainManager::ResetGlobalParams() {
    ResetStaticParams();
    NotInClient::Reached("Adventures::AdventureMainManager::ResetGlobalParams");
}

}  // namespace Adventures

namespace Adventures {

int AdventureMainManager::AdventureAvailableLevel() { return adventureAvailableLevel; }

int AdventureMainManager::AdventureInfo::CompletedAdventureCount() {
    NotInClient::Reached("Adventures::AdventureMainManager::AdventureInfo::CompletedAdventureCount");
    return 0;
}

}  // namespace Adventures
