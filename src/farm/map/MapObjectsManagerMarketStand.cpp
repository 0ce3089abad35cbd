// The market stand: a fixed object of the outer map, made from its own
// template under the static objects whenever a farm is placed (own or
// visited), since every map load clears the registry it sits in.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"

namespace {

// On the road beside the farm, between the truck and the airship, clear of
// the way the chef leaves by.
constexpr engine::Vector2Int kMarketStandTile{40, -5};
constexpr engine::Vector2Int kMarketStandSize{2, 2};
constexpr const char* kMarketStand = "outmap_market_stand";

}  // namespace

void MapObjectsManager::PlaceMarketStandObject() {
    if (!static_objects || (marketStandBehaviour && GetMapObjectBehaviour(MAP_ID_MARKET_STAND) != nullptr)) {
        return;
    }
    const FixedOutmapObject placed =
        PlaceFixedOutmapObject(kMarketStand, MAP_ID_MARKET_STAND, kMarketStandTile, kMarketStandSize);
    if (placed.base == nullptr) {
        return;
    }
    auto* stand = placed.root->GetComponentInChildren<MarketStandBehaviour>(true);
    if (stand == nullptr) {
        engine::Log::Warning("map load: the template ", kMarketStand, " lacks its feature");
        UnregisterMapObjectBehaviour(placed.root->GetComponentInChildren<MapObjectBehaviour>(true));
        engine::Object::Destroy(placed.root);
        return;
    }
    stand->baseMapObjectBehaviour = placed.base;
    marketStandBehaviour = stand;
    stand->InitializeContent();
    stand->isUnlocked(true);
    stand->StopPseudoSocketCoroutine();
}
