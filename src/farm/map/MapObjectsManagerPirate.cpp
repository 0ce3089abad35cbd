// The pirate who takes the islands' goods for keys: a fixed object of the
// outer map, made from its own template under the static objects whenever a
// farm is placed (own or visited), since every map load clears the registry
// it sits in.
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

constexpr const char* kPirate = "outmap_pirate_drake";
// On the shore in front of the achievements building, clear of the chef's
// road behind it, where nothing of the farm stands behind him.
constexpr engine::Vector2Int kPirateTile{22, -7};
constexpr engine::Vector2Int kPirateSize{2, 2};

}  // namespace

void MapObjectsManager::PlacePirateDrake() {
    if (!static_objects || (pirateDrake && GetMapObjectBehaviour(MAP_ID_PIRATE_DRAKE) != nullptr)) {
        return;
    }
    BaseMapObjectBehaviour* base =
        PlaceFixedOutmapObject(kPirate, MAP_ID_PIRATE_DRAKE, kPirateTile, kPirateSize).base;
    if (base == nullptr) {
        return;
    }
    base->InitializeContent();
    pirateDrake = base;
}
