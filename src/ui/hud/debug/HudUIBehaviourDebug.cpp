// The developer's placement tools: every item of a catalogue on the map at
// once, in each state its art has, so the art can be looked over without
// playing to it. They send nothing and store nothing; the objects stay until
// the scene reloads. This file is compiled into developer builds only and no
// layout binds the tools.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2Int;

// Does nothing when there is no main manager.
void SetLoading(bool loading) {
    if (MainManager* main = MainManager::Singleton()) {
        main->isLoading = loading;
    }
}

// Every tool ends with the map's drawing order made again.
void Finish() {
    // Clears the loading flag for every tool, including those that never raised it, so a tool that
    // raises it must reach this call on each way out.
    SetLoading(false);
    MapObjectsManager::Sort();
}

// Finds a component of type T through the object's base behaviour. Null comes back for a null
// object, an object without a base, or one whose search finds no T, so callers test just the
// result.
template <typename T>
T* Part(MapObjectBehaviour* mapObject) {
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    return base != nullptr ? base->gameObject().GetComponentInChildren<T>(true) : nullptr;
}

// Gives 0 when the object has no base behaviour, the same number DEBUG_PlaceBase registers its new
// objects under.
std::uint64_t MapIdOf(const MapObjectBehaviour& mapObject) {
    const BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    return base != nullptr ? base->map_id : 0;
}

}  // namespace

// Clears the grass from one tile while a search for room is running; a tile without grass is left
// as it is. The map id is read and unlocked first, while the grass object is still there, and the
// object is removed last, after the grass has moved the map objects.
void HudUIBehaviour::OnCheck(Vector2Int indexes) {
    TileEntity& tile = TerrainManager::GetTile(indexes);
    GrassBehaviour* grass = tile.GetMapObject<GrassBehaviour>("Grass");
    if (grass == nullptr) {
        return;
    }
    MapObjectBehaviour* grassObject = grass->mapObjectBehaviour.Get();
    if (grassObject != nullptr) {
        MapObjectsManager::Unlock(MapIdOf(*grassObject), true, false);
    }
    grass->MoveMapObjectBehaviours();
    if (grassObject != nullptr) {
        grassObject->Remove();
    }
}

// Makes one object and puts it on the first free spot found from indexes onward. On success
// indexes becomes that spot, so the next call with the same variable goes on from there instead of
// from the start. Null means there was no manager, no object could be made or no room was left,
// and indexes is then unchanged.
MapObjectBehaviour* HudUIBehaviour::DEBUG_PlaceBase(const std::string& name_id, const std::string& /*methodName*/,
                                                    Vector2Int& indexes, Vector2Int space) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    MapObjectBehaviour* mapObject = manager != nullptr ? MapObjectBehaviour::Instantiate(name_id) : nullptr;
    // Also covers a missing manager, since nothing is instantiated without one; the manager can be
    // used freely below.
    if (mapObject == nullptr) {
        return nullptr;
    }
    manager->RegisterMapObjectBehaviour(mapObject, 0);
    const std::string nameType = MainManager::GetNameType(name_id);
    // What counts as free depends on the name type: decoration tiles and fences have tests of
    // their own, and the fence test also needs the name of the piece.
    TerrainManager::CheckMethod check;
    if (nameType == "decorationtile") {
        check = [](Vector2Int at, Vector2Int size) { return TerrainManager::IsEmpty_ForDecorationTile(at, size); };
    } else if (nameType == "fence") {
        check = [name_id](Vector2Int at, Vector2Int size) { return TerrainManager::IsEmpty_ForFences(at, size, name_id); };
    } else {
        check = [](Vector2Int at, Vector2Int size) { return TerrainManager::IsEmpty(at, size); };
    }
    const Vector2Int footprint = mapObject->rotatedSize();
    // The extra space widens only the area searched, not the object: a 3 by 2 footprint with a
    // space of 1 by 1 needs 4 by 3 free tiles.
    const Vector2Int size{footprint.x + space.x, footprint.y + space.y};
    // The search works on a copy, so a failed one leaves the caller's position alone.
    Vector2Int found = indexes;
    // The callback holds a Ref instead of the bare pointer and skips the clearing if the HUD is
    // gone.
    engine::Ref<HudUIBehaviour> self(this);
    if (!TerrainManager::FindEmptyLinear(found, size, check, [self](Vector2Int at) {
            if (HudUIBehaviour* hud = self.Get()) {
                hud->OnCheck(at);
            }
        })) {
        // The object was made and registered before the search, so it has to be taken away again
        // when nothing fits.
        mapObject->Remove();
        return nullptr;
    }
    mapObject->bottomIndexes(found);
    indexes = found;
    return mapObject;
}

// Fills the map with three plots per crop, stopping both loops at the first plot that cannot be
// placed. The time is read once, so all plots are set against the same moment.
void HudUIBehaviour::DEBUG_PlacePlants() {
    Vector2Int indexes = TerrainManager::bottomCorner;
    const double now = TimeManager::currentTime();
    bool room = true;
    for (const auto& [crop, info] : StoreManager::plants_info) {
        // Just planted, half grown, ripe.
        for (const double left : {1.0, 0.5, 0.0}) {
            MapObjectBehaviour* plot = DEBUG_PlaceBase("field", "DEBUG_PlacePlants", indexes, Vector2Int{0, 0});
            if (plot == nullptr) {
                room = false;
                break;
            }
            if (FieldBehaviour* field = Part<FieldBehaviour>(plot)) {
                // The factor is the share of growing time still to run: with a time of 600, the
                // three plots ripen at now + 600, now + 300 and now.
                field->Plant(crop, now + left * info.time, std::string(), std::string(), 0, true);
            }
        }
        if (!room) {
            break;
        }
    }
    Finish();
}

// Places three trees of each kind and ends at the first failure, as the plants tool does.
void HudUIBehaviour::DEBUG_PlaceTrees() {
    Vector2Int indexes = TerrainManager::bottomCorner;
    const double now = TimeManager::currentTime();
    bool room = true;
    for (const auto& [kind, info] : StoreManager::trees_info) {
        // Ripe fruit, growing, withered.
        for (int stage = 0; stage < 3 && room; ++stage) {
            MapObjectBehaviour* placed = DEBUG_PlaceBase(kind, "DEBUG_PlaceTrees", indexes, Vector2Int{0, 0});
            if (placed == nullptr) {
                room = false;
                break;
            }
            if (TreeBehaviour* tree = Part<TreeBehaviour>(placed)) {
                TreeBehaviour::Data record;
                // The record starts out empty, so the placed object's own tile data is copied in
                // before the whole record is handed to the tree.
                record.tile = placed->data();
                // Stage 0 is due now with no harvests taken; stages 1 and 2 are both due a full
                // period later, and only the harvest count, 0 against the kind's full number,
                // tells them apart.
                record.ts = stage == 0 ? now : now + info.time;
                record.harvests = stage == 2 ? info.harvests : 0;
                tree->data(record);
            }
        }
        if (!room) {
            break;
        }
    }
    Finish();
}

namespace {

// An adult as placed, then a statue: its feedings used up, its age and
// statue stage worked out again.
template <typename Kind, typename Infos>
void PlaceAnimalAges(HudUIBehaviour& hud, const Infos& infos, const char* tool) {
    // Stays raised while the animals are placed and changed; both loops leave by break, so Finish
    // is reached even when the room runs out.
    SetLoading(true);
    Vector2Int indexes = TerrainManager::bottomCorner;
    bool room = true;
    for (const auto& [name, info] : infos) {
        for (const BaseAnimalBehaviour::Age age : {BaseAnimalBehaviour::Age::Adult, BaseAnimalBehaviour::Age::Stone}) {
            MapObjectBehaviour* placed = hud.DEBUG_PlaceBase(name, tool, indexes, Vector2Int{0, 0});
            if (placed == nullptr) {
                room = false;
                break;
            }
            // The adult needs no further change, so only the second animal of each pair goes on.
            if (age != BaseAnimalBehaviour::Age::Stone) {
                continue;
            }
            BaseAnimalBehaviour* animal = Part<BaseAnimalBehaviour>(placed);
            Kind* kind = Part<Kind>(placed);
            // The feedings and the statue check belong to the shared base, the age update to the
            // concrete kind, so both parts must be found before either is touched.
            if (animal == nullptr || kind == nullptr) {
                continue;
            }
            // The count goes in before the age is updated, and the statue stage is checked last,
            // once the new age is set.
            animal->feedings = 100;
            kind->UpdateAge();
            animal->CheckStatueStage();
        }
        if (!room) {
            break;
        }
    }
    Finish();
}

}  // namespace

void HudUIBehaviour::DEBUG_PlaceAnimals() {
    // The kind must be named, as no argument carries it; the type of the catalogue is deduced.
    PlaceAnimalAges<AnimalBehaviour>(*this, StoreManager::animals_info, "DEBUG_PlaceAnimals");
}

void HudUIBehaviour::DEBUG_PlaceRareAnimals() {
    PlaceAnimalAges<RareAnimalBehaviour>(*this, StoreManager::rareAnimals_info, "DEBUG_PlaceRareAnimals");
}

void HudUIBehaviour::DEBUG_PlaceProduction() {
    Vector2Int indexes = TerrainManager::bottomCorner;
    const std::vector<std::string>& hidden = StoreManager::hidden;
    for (const auto& [name, info] : StoreManager::productions_info) {
        // Skipped entries take up no tile, and the search position stays where it was.
        if (name == "production_hair_animals_feed_mill" || std::find(hidden.begin(), hidden.end(), name) != hidden.end()) {
            continue;
        }
        // A gap of one tile keeps the buildings apart.
        MapObjectBehaviour* placed = DEBUG_PlaceBase(name, "DEBUG_PlaceProduction", indexes, Vector2Int{1, 1});
        // A null ends the run, unlike a skipped name, and Finish still follows.
        if (placed == nullptr) {
            break;
        }
        if (ProductionBehaviour* production = Part<ProductionBehaviour>(placed)) {
            production->CompleteByTimer();
        }
    }
    Finish();
}

// Places the given names in list order, each search starting from the spot the last one found. The
// first failure drops the rest of the list.
void HudUIBehaviour::DEBUG_PlaceDefault(const std::vector<std::string>& name_ids, const std::string& methodName) {
    Vector2Int indexes = TerrainManager::bottomCorner;
    for (const std::string& name_id : name_ids) {
        if (DEBUG_PlaceBase(name_id, methodName, indexes, Vector2Int{0, 0}) == nullptr) {
            break;
        }
    }
    Finish();
    // Runs once after the last piece stands, so the check covers the finished row and not each
    // piece as it is added.
    MapObjectsManager::CheckFences();
}
