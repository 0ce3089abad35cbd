// The harbour the islands are sailed to from: a fixed object of the outer
// map, made from its own template under the static objects whenever a farm
// is placed (own or visited), since every map load clears the registry it
// sits in. Its lock shows as its stage, set with the other outer-map stages.
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

constexpr const char* kHarbour = "outmap_island_adventures_main";
// On the shore just past the pirate, on the last row before the water, so
// the jetty and its boat lie out over the sea without covering him; the
// visitors' road (x 17..19) stays clear for the visitors who walk it.
constexpr engine::Vector2Int kHarbourTile{24, -7};
constexpr engine::Vector2Int kHarbourSize{2, 2};

}  // namespace

void MapObjectsManager::PlaceIslandHarbour() {
    if (!static_objects || (islandHarbour && GetMapObjectBehaviour(MAP_ID_ISLAND_ADVENTURES_MAIN) != nullptr)) {
        return;
    }
    BaseMapObjectBehaviour* base =
        PlaceFixedOutmapObject(kHarbour, MAP_ID_ISLAND_ADVENTURES_MAIN, kHarbourTile, kHarbourSize).base;
    if (base == nullptr) {
        return;
    }
    // Closed and open are two looks of the harbour, pictures of their own.
    base->isStageAnimation = true;
    base->isStageSeparateAnimation = true;
    base->stage(IsUnlocked(MAP_ID_ISLAND_ADVENTURES_MAIN) ? 1 : 0);
    base->InitializeContent();
    islandHarbour = base;
}
