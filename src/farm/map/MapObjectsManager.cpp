#include "src/farm/map/MapObjectsManager.h"

#include "engine/core/SceneManager.h"

MapObjectsManager* MapObjectsManager::Singleton() { return engine::SceneManager::FindObjectOfType<MapObjectsManager>(); }
