// The post office: a fixed object of the outer map, made from its template
// under the static objects whenever a farm is placed, since every map load
// clears the registry it sits in. A tap opens the envelope window.
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

// On the road past the airship's stars, clear of the visitors' path.
constexpr engine::Vector2Int kParcelTile{56, -5};
constexpr engine::Vector2Int kParcelSize{2, 2};
constexpr const char* kParcel = "outmap_parcel";

}  // namespace

void MapObjectsManager::PlaceParcelObject() {
    if (!static_objects || GetMapObjectBehaviour(MAP_ID_PARCEL) != nullptr) {
        return;
    }
    if (BaseMapObjectBehaviour* base =
            PlaceFixedOutmapObject(kParcel, MAP_ID_PARCEL, kParcelTile, kParcelSize).base) {
        base->InitializeContent();
    }
}
