#include "src/farm/map/MapObjectsManager.h"

#include "src/farm/map/AnimatedDropBehaviour.h"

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

int MapObjectsManager::unlockedLandsCount() {
    NotInClient::Reached("MapObjectsManager::unlockedLandsCount");
    return 0;
}

int MapObjectsManager::GetMapObjectsCountByName(std::string_view /*name_id*/) {
    NotInClient::Reached("MapObjectsManager::GetMapObjectsCountByName");
    return 0;
}

int MapObjectsManager::GetNonChopTreesCountByName(std::string_view /*name_id*/) {
    NotInClient::Reached("MapObjectsManager::GetNonChopTreesCountByName");
    return 0;
}

std::optional<int> MapObjectsManager::GetPlacedAnimalHouseSlots(std::string_view /*name_id*/) {
    NotInClient::Reached("MapObjectsManager::GetPlacedAnimalHouseSlots");
    return std::nullopt;
}

engine::Ref<AnimatedDropBehaviour> MapObjectsManager::InstateAnimatedDrop(const std::string& /*name_id*/, int /*count*/,
                                                                         engine::Vector2 /*startPosition*/,
                                                                         engine::Vector2 /*endPosition*/, int /*order*/,
                                                                         float /*startDelay*/, DropLanded /*callback*/) {
    NotInClient::Reached("MapObjectsManager::InstateAnimatedDrop");
    return nullptr;
}

engine::GameObject* MapObjectsManager::GetPlacedMapObject(std::uint64_t /*map_id*/) {
    NotInClient::Reached("MapObjectsManager::GetMapObject");
    return nullptr;
}

std::vector<std::uint64_t> MapObjectsManager::GetMapIdsByNamePrefix(std::string_view /*prefix*/) {
    NotInClient::Reached("MapObjectsManager::GetMapIdsByNamePrefix");
    return {};
}

engine::Routine MapObjectsManager::UpdatePlacedObjects(engine::JSONNode /*answer*/) {
    NotInClient::Reached("MapObjectsManager::UpdatePlacedObjects");
    co_return;
}
