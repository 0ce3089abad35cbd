#include "src/outmap/club/CaptainsClubManager.h"

#include "src/core/NotInClient.h"

void CaptainsClubManager::UpdateDataFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("CaptainsClubManager::UpdateDataFromProfile");
}

void CaptainsClubManager::InitConfigFromSettings(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("CaptainsClubManager::InitConfigFromSettings");
}

void CaptainsClubManager::InitConfigFromBundle() {
    NotInClient::Reached("CaptainsClubManager::InitConfigFromBundle");
}

void CaptainsClubManager::PlaceItemsOnMap() {
    NotInClient::Reached("CaptainsClubManager::PlaceItemsOnMap");
}

bool CaptainsClubManager::HasItem(std::string_view /*itemId*/) {
    NotInClient::Reached("CaptainsClubManager::HasItem");
    return false;
}

bool CaptainsClubManager::IsItemCollected(std::string_view /*itemId*/) {
    NotInClient::Reached("CaptainsClubManager::IsItemCollected");
    return false;
}

void CaptainsClubManager::InitConfigFromServer(const engine::JSONNode& /*jsonNode*/) {
    NotInClient::Reached("CaptainsClubManager::InitConfigFromServer");
}
