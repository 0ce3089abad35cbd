#include "src/farm/production/AutoBuildingBehaviour.h"

#include "src/core/NotInClient.h"

void AutoBuildingBehaviour::UpdateMapObjectsFromOfferList(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("AutoBuildingBehaviour::UpdateMapObjectsFromOfferList");
}
