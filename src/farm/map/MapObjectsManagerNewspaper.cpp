// The newspaper's kiosk: a fixed object of the outer map, made from its own
// template under the static objects whenever a farm is placed (own or
// visited), since every map load clears the registry it sits in. A tap on it
// opens the newspaper by its window name.
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

// On the grass behind the market stand, clear of the road and the airship,
// where the offers are read before going to the stands.
constexpr engine::Vector2Int kNewspaperTile{40, -2};
constexpr engine::Vector2Int kNewspaperSize{2, 2};
constexpr const char* kNewspaper = "outmap_newspaper";

}  // namespace

void MapObjectsManager::PlaceNewspaperObject() {
    if (!static_objects || (newspaperKiosk && GetMapObjectBehaviour(MAP_ID_NEWSPAPER) != nullptr)) {
        return;
    }
    BaseMapObjectBehaviour* base =
        PlaceFixedOutmapObject(kNewspaper, MAP_ID_NEWSPAPER, kNewspaperTile, kNewspaperSize).base;
    if (base == nullptr) {
        return;
    }
    base->InitializeContent();
    newspaperKiosk = base;
}
