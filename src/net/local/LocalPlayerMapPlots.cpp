// The plot section of an answer reaches the live fields, not the records:
// the drops a growing plant will give are the field's own state.
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/local/LocalPlayerMap.h"

void LocalPlayerMap::updatePlots(const engine::JSONNode& plotsChanges) {
    for (const auto& [id, e] : plotsChanges.Children()) {
        if (!main.Contains(id) || !(e.HasKey("rdrop") || e.HasKey("tdrop"))) {
            continue;
        }
        FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(getClientMapId(id));
        PlantBehaviour* plant = field ? field->plant.Get() : nullptr;
        if (plant == nullptr) {
            continue;
        }
        if (e.HasKey("rdrop")) {
            plant->rm = e["rdrop"].Value();
        }
        if (e.HasKey("tdrop")) {
            plant->tdrop = e["tdrop"].Value();
        }
    }
}
