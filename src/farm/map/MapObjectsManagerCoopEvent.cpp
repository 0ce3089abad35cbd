// The co-op event pier (map id 25): a fixed object of the outer map on the
// shore, made from its own template under the static objects whenever a farm
// is placed (own or visited), since every map load clears the registry it
// sits in. Once it stands it joins the class-level event model.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

constexpr const char* kCoopEvent = "outmap_coop_event";
// On the shore between the order board's truck and the ship's pier, its
// deck out over the water.
constexpr engine::Vector2Int kCoopEventTile{31, -7};
constexpr engine::Vector2Int kCoopEventSize{2, 2};

}  // namespace

void MapObjectsManager::PlaceCoopEventPier() {
    if (!static_objects || (coopEventBehaviour && GetMapObjectBehaviour(MAP_ID_COOP_EVENT) != nullptr)) {
        return;
    }
    coopEventBehaviour = nullptr;
    const FixedOutmapObject placed = PlaceFixedOutmapObject(kCoopEvent, MAP_ID_COOP_EVENT, kCoopEventTile, kCoopEventSize);
    if (placed.base == nullptr) {
        return;
    }
    auto* pier = placed.root->GetComponentInChildren<CoopEventBehaviour>(true);
    if (pier == nullptr) {
        engine::Log::Warning("map load: the template ", kCoopEvent, " lacks its feature");
        UnregisterMapObjectBehaviour(placed.root->GetComponentInChildren<MapObjectBehaviour>(true));
        engine::Object::Destroy(placed.root);
        return;
    }
    pier->baseMapObjectBehaviour = placed.base;
    coopEventBehaviour = pier;
    pier->InitializeContent();
    // The load's reset of the map objects' states gives the pier its look
    // for an event the model already holds; the first farm asks for it.
    pier->LoadEventData(false);
}
