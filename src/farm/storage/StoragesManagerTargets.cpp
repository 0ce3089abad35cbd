// Where the flying drop icons of an item go on the map.

#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"

namespace {

// The game object an icon flies to for a map object: the one of its base behaviour when that is
// set, else the map object's own. Null in gives null out.
engine::GameObject* RootOf(MapObjectBehaviour* mapObject) {
    if (mapObject == nullptr) {
        return nullptr;
    }
    BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
    return base != nullptr ? &base->gameObject() : &mapObject->gameObject();
}

// Turns a component reference held by a manager into its game object; a reference that holds
// nothing gives null, so callers pass the result on unchecked.
template <typename T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
    T* found = component.Get();
    return found != nullptr ? &found->gameObject() : nullptr;
}

// Without a camera manager the answer is false for every location, so the island and sanctuary
// rules are skipped.
bool CameraAt(CameraManager::CameraLocation location) {
    const CameraManager* camera = CameraManager::Singleton();
    return camera != nullptr && camera->cameraLocation == location;
}

// Walks from the main manager to the container to its ship and gives null as soon as one link is
// missing.
engine::GameObject* IslandShip() {
    const MainManager* main = MainManager::Singleton();
    const IslandContainerBehaviour* container = main != nullptr ? main->islandContainer.Get() : nullptr;
    return container != nullptr ? container->ship.Get() : nullptr;
}

engine::GameObject* SanctuaryShip() {
    const SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    const SanctuaryMapObjectManager* objects = sanctuary != nullptr ? sanctuary->mapObjectManager.Get() : nullptr;
    return objects != nullptr ? objects->ship.Get() : nullptr;
}

}  // namespace

// Exclusions are tested before the storage table, because an id listed here must give -1 even when
// the table would name the barn.
int StoragesManager::GetSiloBarnNumber(std::string_view name_id) {
    // Counted elsewhere than in the silo or the barn, though the storage
    // table would file most of them in the barn: the profile's counters,
    // event points, fish and lures.
    constexpr std::string_view kElsewhere[] = {
        "xp",         "lvl",          "coins",       "ruby",   "pet_token", "trophy",
        "envelop",    "flag_yellow",  "flag_violet", "flag_blue", "energy", "bomb",
        "material_postman_point", "material_balloon_seller_point", "bs_point",
    };
    if (name_id.empty()) {
        return -1;
    }
    for (const std::string_view other : kElsewhere) {
        if (name_id == other) {
            return -1;
        }
    }
    if (CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList.contains(name_id) ||
        FishingSpotBehaviour::Info::IsLure(name_id)) {
        return -1;
    }
    // Only storages 0 and 1 pass through; an item of storage 3, for example, comes out as -1.
    const int number = GetStorageNumber(name_id);
    return number == SILO_STORAGE_NUMBER || number == BARN_STORAGE_NUMBER ? number : -1;
}

// The first matching rule wins, so their order is part of the result: the camera's location first,
// then objects tied to one id, then the silo or barn.
engine::GameObject* StoragesManager::TryGetTarget(std::string_view name_id) {
    using Location = CameraManager::CameraLocation;
    const int number = GetSiloBarnNumber(name_id);
    const bool stored = number != -1;
    const bool farm = MainManager::IsOnMainScene();
    const MainManager* main = MainManager::Singleton();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    // At an island or the sanctuary the goods fly to the ship that brings them home.
    if (stored && farm && CameraAt(Location::Island)) {
        return IslandShip();
    }
    // Answered before the main scene test below, so these two ids find their building in other
    // scenes too.
    if (name_id == "material_season_event_from_board_orders" || name_id == "material_season_event_from_trees") {
        return manager != nullptr ? ObjectOf(manager->seasonEventType1) : nullptr;
    }
    // Stored goods need the main scene as well as the camera at the sanctuary, while "pinecone"
    // needs the camera alone.
    if ((stored && farm && CameraAt(Location::Sanctuary)) || (name_id == "pinecone" && CameraAt(Location::Sanctuary))) {
        return SanctuaryShip();
    }
    // Every rule below relies on the main scene and a main manager; `main` is read without another
    // check.
    if (!farm || main == nullptr) {
        return nullptr;
    }
    // Stands ahead of the storage rule so that the token goes to the competition even if the table
    // files it in the silo or barn.
    if (name_id == "competition_token") {
        return manager != nullptr ? ObjectOf(manager->adventureCompetition) : nullptr;
    }
    // On a visit to another farm stored goods skip this rule, match none of the ids below and end
    // at null.
    if (stored && main->visiting == MainManager::Visiting::None) {
        if (manager == nullptr) {
            return nullptr;
        }
        // `stored` leaves only 0 or 1 here, so whatever is not the silo is the barn. With no such
        // building on the map the result is null.
        MapObjectBehaviour* building =
            manager->FirstMapObject(number == SILO_STORAGE_NUMBER ? "storage_silo" : "storage_barn");
        return building == nullptr ? nullptr : RootOf(building);
    }
    if (name_id == "material_balloon_seller_point") {
        return manager != nullptr ? ObjectOf(manager->balloonSeller) : nullptr;
    }
    if (name_id == "material_postman_point") {
        return manager != nullptr ? ObjectOf(manager->postman) : nullptr;
    }
    return nullptr;
}
