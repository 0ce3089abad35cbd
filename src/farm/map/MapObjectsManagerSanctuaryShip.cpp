// The ship that sails to the sanctuary: a fixed object of the outer map, made
// from its own template under the static objects whenever a farm is placed
// (own or visited), since every map load clears the registry it sits in.
// Locked, a tap opens its unlock window; open, a tap sails to the island.
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

constexpr const char* kSanctuaryShip = "outmap_sanctuary_ship";
// On the shore past the post office, on the last row before the water, clear
// of the airship and the orders board.
constexpr engine::Vector2Int kSanctuaryShipTile{60, -7};
constexpr engine::Vector2Int kSanctuaryShipSize{2, 2};

}  // namespace

void MapObjectsManager::PlaceSanctuaryShip() {
    if (!static_objects || (sanctuaryShip && GetMapObjectBehaviour(MAP_ID_SANCTUARY_SHIP) != nullptr)) {
        return;
    }
    BaseMapObjectBehaviour* base =
        PlaceFixedOutmapObject(kSanctuaryShip, MAP_ID_SANCTUARY_SHIP, kSanctuaryShipTile, kSanctuaryShipSize).base;
    if (base == nullptr) {
        return;
    }
    base->InitializeContent();
    sanctuaryShip = base;
}
