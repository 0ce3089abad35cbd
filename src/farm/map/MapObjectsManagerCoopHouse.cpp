// The co-op house (map id 24): a fixed object of the outer map, made from its
// own template under the static objects whenever a farm is placed (own or
// visited), since every map load clears the registry it sits in. Its unlock
// is the farm's record of the feature, as the registry holds it.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

constexpr const char* kCoopHouse = "outmap_coop_house";
// Beside the newspaper's kiosk, back from the road on the grass, clear of the
// visitors' road.
constexpr engine::Vector2Int kCoopHouseTile{35, -2};
constexpr engine::Vector2Int kCoopHouseSize{3, 3};

}  // namespace

void MapObjectsManager::PlaceCoopHouse() {
    if (!static_objects || (coopHouseBehaviour && GetMapObjectBehaviour(MAP_ID_COOP_HOUSE) != nullptr)) {
        return;
    }
    coopHouseBehaviour = nullptr;
    const FixedOutmapObject placed = PlaceFixedOutmapObject(kCoopHouse, MAP_ID_COOP_HOUSE, kCoopHouseTile, kCoopHouseSize);
    if (placed.base == nullptr) {
        return;
    }
    auto* house = placed.root->GetComponentInChildren<CoopHouseBehaviour>(true);
    if (house == nullptr) {
        engine::Log::Warning("map load: the template ", kCoopHouse, " lacks its feature");
        UnregisterMapObjectBehaviour(placed.root->GetComponentInChildren<MapObjectBehaviour>(true));
        engine::Object::Destroy(placed.root);
        return;
    }
    house->baseMapObjectBehaviour = placed.base;
    coopHouseBehaviour = house;
    house->InitializeContent();
    house->isUnlocked(IsUnlocked(MAP_ID_COOP_HOUSE));
}
