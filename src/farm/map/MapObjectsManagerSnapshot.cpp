// The farm's snapshot before the adventure mode: what the way back places
// again without asking the server.
#include <memory>

#include "engine/core/GameObject.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/MapObjectsManagerPlayerObjects.h"
#include "src/farm/map/MapObjectsManagerStaticObjects.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/net/api/WWWManager.h"

namespace {

// A kind's record with the tile the object stands on now.
template <typename Kind>
bool Take(const MapObjectsManager::MapId map_id, const MapObjectBehaviour& mapObject, auto& into) {
    // The caller picks the kind by the root's tag, but the component itself decides: without one
    // nothing is added and the result is false.
    Kind* kind = MapObjectsManager::GetMapObject<Kind>(map_id);
    if (kind == nullptr) {
        return false;
    }
    // A copy, so changing the tile below leaves the live object's own record alone.
    auto record = kind->data();
    // The tile comes from the map object, which knows the present place; the kind's record may
    // still hold an earlier one.
    record.tile = mapObject.data();
    into.push_back(std::move(record));
    return true;
}

}  // namespace

// Fills a new snapshot from the live objects and puts it into the shared state only at the end, in
// place of the one before. The records are taken from the objects as they stand, so this has to
// run while they still exist.
void MapObjectsManager::SaveCurrentMapState() {
    MapObjectsManager* manager = Singleton();
    auto snapshot = std::make_shared<Data>();
    // The records below keep their map ids, so the table that leads from those ids to the server's
    // keys has to go with them.
    snapshot->map_id_server_id = WWWManager::Singleton().map_id_server_id;
    if (manager == nullptr) {
        // Without a manager the snapshot holds the key table alone; neither static nor player
        // objects are set.
        state.currentMapData = std::move(snapshot);
        return;
    }

    StaticObjects statics;
    statics.opened_chests = manager->m_OpenedChests;
    statics.removed_hurdles = manager->m_RemovedHurdles;
    statics.unlocked_lands = manager->m_UnlockedLands;
    statics.unlocked_features = manager->m_UnlockedBuildings;
    // The spots' own records where they stand (a catch moved their times).
    statics.fishing_spots = manager->m_LoadedFishingSpots;
    // Spots are matched by name_id. A record whose spot is not standing keeps the values it was
    // loaded with.
    for (FishingSpotBehaviour::Data& record : statics.fishing_spots) {
        for (const auto& [id, held] : manager->fishingSpotBehaviours) {
            const FishingSpotBehaviour* spot = held.Get();
            if (spot != nullptr && spot->info.name_id == record.name_id) {
                record = spot->data();
            }
        }
    }
    // The mine's cool-down as it stands now, so it survives the scene change.
    const OutmapMineBehaviour* mine = manager->mine.Get();
    // The live mine comes first; the loaded data serves when there is no mine or it has no data
    // yet.
    statics.mineData = mine != nullptr && mine->data() ? mine->data() : manager->m_LoadedMineData;
    snapshot->static_objects = std::move(statics);

    PlayerObjects objects;
    // Saved along with the records because they keep their ids: counting on from a lower number
    // could give a new object an id already in use.
    objects.map_id_counter = manager->map_id_counter;
    for (const auto& [map_id, held] : manager->m_MapObjects) {
        const MapObjectBehaviour* mapObject = held.Get();
        const engine::GameObject* root = GetPlacedMapObjectRoot(map_id);
        // A registry entry whose object is gone, or which has no placed root, is left out.
        if (mapObject == nullptr || root == nullptr) {
            continue;
        }
        // The tag chooses the component to ask and the list to fill. Storages and animal houses
        // share one list, as do decorations and gift chests; an object with any other tag adds
        // nothing.
        const std::string& tag = root->tag();
        if (tag == "Field") {
            Take<FieldBehaviour>(map_id, *mapObject, objects.fields);
        } else if (tag == "Tree") {
            Take<TreeBehaviour>(map_id, *mapObject, objects.trees);
        } else if (tag == "Animal" || tag == "RareAnimal") {
            Take<BaseAnimalBehaviour>(map_id, *mapObject, objects.animals);
        } else if (tag == "Production") {
            Take<ProductionBehaviour>(map_id, *mapObject, objects.productions);
        } else if (tag == "Decoration") {
            Take<DecorationBehaviour>(map_id, *mapObject, objects.decorations);
        } else if (tag == "ChestGift") {
            // A gift chest on its way off the map is not brought back.
            if (!mapObject->inRemove) {
                Take<DecorationBehaviour>(map_id, *mapObject, objects.decorations);
            }
        } else if (tag == "Storage") {
            Take<StorageBehaviour>(map_id, *mapObject, objects.upgradable);
        } else if (tag == "AnimalHouse") {
            Take<AnimalHouseBehaviour>(map_id, *mapObject, objects.upgradable);
        } else if (tag == "AutoBuilding") {
            Take<AutoBuildingBehaviour>(map_id, *mapObject, objects.autoBuildings);
        }
    }
    // An invisible load still running has records not placed yet; they stay.
    manager->AppendUnplacedInvisibleRecords(objects);
    // Moved only now, after the unplaced records have been added, since `objects` must not be used
    // past this point.
    snapshot->player_objects = std::move(objects);
    state.currentMapData = std::move(snapshot);
}
