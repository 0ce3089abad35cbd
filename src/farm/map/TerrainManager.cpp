#include "src/farm/map/TerrainManager.h"

#include "src/core/NotInClient.h"

void TerrainManager::Initialize() {
    NotInClient::Reached("TerrainManager::Initialize");
}

void TerrainManager::InitializeContent() {
    NotInClient::Reached("TerrainManager::InitializeContent");
}

void TerrainManager::ResetStaticParams() {
    NotInClient::Reached("TerrainManager::ResetStaticParams");
}

std::optional<engine::Bounds> TerrainManager::FloorBounds() {
    NotInClient::Reached("TerrainManager::FloorBounds");
    return std::nullopt;
}
