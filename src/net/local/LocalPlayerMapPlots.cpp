// The plots' part of a real answer reaches the farm's live fields: the
// server rolls a planted plot's extra drops, and its answer no longer goes
// to the planting's own callback, which had the local answer.
#include "src/net/local/LocalPlayerMap.h"

#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"

void LocalPlayerMap::updatePlots(const engine::JSONNode& plotsChanges) {
    for (const auto& [id, entry] : plotsChanges.Children()) {
        const bool rdrop = entry.HasKey("rdrop");
        const bool tdrop = entry.HasKey("tdrop");
        if ((!rdrop && !tdrop) || !main.Contains(id)) {
            continue;
        }
        FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(getClientMapId(id));
        PlantBehaviour* crop = field != nullptr ? field->plant.Get() : nullptr;
        if (crop == nullptr) {
            continue;
        }
        crop->SetDrops(rdrop ? MainManager::Item::ToClientNameId(entry["rdrop"].Value()) : crop->rm,
                       tdrop ? entry["tdrop"].Value() : crop->tdrop);
    }
}
