/*
 * Hands an animal's record to the behaviour its object carries, trying AnimalBehaviour, then
 * RareAnimalBehaviour, then BaseAnimalBehaviour; the first match takes the record and ends the
 * search. Place searches the tree of a new object, while Refresh looks a placed one up by its map
 * id.
 */
#include "src/farm/production/AnimalKinds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/storage/StoreManager.h"

namespace {

engine::GameObject* RootOf(MapObjectBehaviour& created) {
    BaseMapObjectBehaviour* base = created.baseMapObjectBehaviour.Get();
    return base != nullptr ? &base->gameObject() : &created.gameObject();
}

void LogMissing(const std::string& name_id) {
    engine::Log::Warning("animals: the catalogue has no record of ", name_id, "; it is placed without food");
}

}  // namespace

bool AnimalKinds::Place(MapObjectBehaviour& created, const BaseAnimalBehaviour::Data& record) {
    engine::GameObject* root = RootOf(created);
    if (auto* animal = root->GetComponentInChildren<AnimalBehaviour>(true)) {
        // Bound when the object was made from its template.
        if (!animal->info()) {
            // Only a warning: the record is still applied below, so the animal gets its place on
            // the map.
            LogMissing(record.tile.name_id);
        }
        animal->data(record);
        return true;
    }
    if (auto* rare = root->GetComponentInChildren<RareAnimalBehaviour>(true)) {
        if (!rare->info()) {
            LogMissing(record.tile.name_id);
        }
        rare->data(record);
        return true;
    }
    // The last resort takes the record without the catalogue check of the two branches above.
    if (auto* base = root->GetComponentInChildren<BaseAnimalBehaviour>(true)) {
        base->data(record);
        return true;
    }
    return false;
}

// A map id that none of the three lookups finds changes nothing, and the caller is not told.
void AnimalKinds::Refresh(const BaseAnimalBehaviour::Data& record) {
    if (auto* animal = MapObjectsManager::GetMapObject<AnimalBehaviour>(record.tile.map_id)) {
        animal->SetData(record, false);
    } else if (auto* rare = MapObjectsManager::GetMapObject<RareAnimalBehaviour>(record.tile.map_id)) {
        rare->SetData(record, false);
    } else if (auto* base = MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(record.tile.map_id)) {
        base->SetData(record, false);
    }
}
