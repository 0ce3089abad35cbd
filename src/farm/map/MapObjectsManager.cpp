#include "src/farm/map/MapObjectsManager.h"

#include "engine/core/SceneManager.h"
#include "src/core/NotInClient.h"

MapObjectsManager* MapObjectsManager::Singleton() { return engine::SceneManager::FindObjectOfType<MapObjectsManager>(); }

void MapObjectsManager::PreInitialize() {
    NotInClient::Reached("MapObjectsManager::PreInitialize");
}

void MapObjectsManager::PlaceMapObject(const engine::JSONNode& /*entry*/) {
    NotInClient::Reached("MapObjectsManager::PlaceMapObject");
}

void MapObjectsManager::PlaceCurrentMapData() {
    NotInClient::Reached("MapObjectsManager::PlaceMapObjects");
}

void MapObjectsManager::UpdateStages() {
    NotInClient::Reached("MapObjectsManager::UpdateStages");
}

void MapObjectsManager::Sort() {
    NotInClient::Reached("MapObjectsManager::Sort");
}

void MapObjectsManager::CheckFences() {
    NotInClient::Reached("MapObjectsManager::CheckFences");
}

bool MapObjectsManager::IsUnlocked(int /*mapId*/) {
    NotInClient::Reached("MapObjectsManager::IsUnlocked");
    return false;
}

void MapObjectsManager::UpdateVisitors(const engine::JSONNode& /*data*/) {
    NotInClient::Reached("MapObjectsManager::UpdateVisitors");
}

void MapObjectsManager::UpdateVisitorsByStaticParams() {
    NotInClient::Reached("MapObjectsManager::UpdateVisitorsByStaticParams");
}

void MapObjectsManager::UpdateFishingSpots() {
    NotInClient::Reached("MapObjectsManager::UpdateFishingSpots");
}

void MapObjectsManager::SaveCurrentMapState() {
    NotInClient::Reached("MapObjectsManager::SaveCurrentMapState");
}

void MapObjectsManager::MarkCoopEventSleepMode() {
    NotInClient::Reached("MapObjectsManager::MarkCoopEventSleepMode");
}
