#include "src/farm/map/MapObjectsManager.h"

#include "engine/core/SceneManager.h"
#include "src/core/NotInClient.h"

MapObjectsManager* MapObjectsManager::Singleton() { return engine::SceneManager::FindObjectOfType<MapObjectsManager>(); }

void MapObjectsManager::UpdateVisitors(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("MapObjectsManager::UpdateVisitors");
}
