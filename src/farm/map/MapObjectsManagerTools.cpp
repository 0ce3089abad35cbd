#include "src/farm/map/MapObjectsManager.h"

#include "src/core/NotInClient.h"

void MapObjectsManager::SelectMoving(engine::GameObject* touched, MapObjectBehaviour* mapObject) {
    NotInClient::Reached("MapObjectsManager::SelectMoving");
    selectMovingRequests.push_back({touched, mapObject});
}

void MapObjectsManager::hitPoint(engine::Vector3 point) {
    NotInClient::Reached("MapObjectsManager::hitPoint");
    requestedHitPoint = point;
}
