// Where the flying drop icons of an item go on the map.

#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/outmap/FishingSpotBehaviour.h"

namespace {

engine::GameObject* RootOf(MapObjectBehaviour* mapObject) {
    if (mapObject == nullptr) {
        return nullptr;
    }
    BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
    return base != nullptr ? &base->gameObject() : &mapObject->gameObject();
}

}  // namespace

int StoragesManager::GetSiloBarnNumber(std::string_view name_id) {
    if (name_id.empty() || MainManager::IsCurrency(name_id) || name_id == "xp" || name_id == "lvl" ||
        name_id == "exp" || name_id.starts_with("fish_") || name_id.starts_with("token_") ||
        name_id.starts_with("flag_")) {
        return -1;
    }
    // Counted elsewhere than in the silo or the barn, though their names
    // would file them in the barn: event points, fish and lures.
    if (name_id == "material_postman_point" || name_id == "material_balloon_seller_point" || name_id == "bs_point" ||
        name_id == "trophy" || name_id == "envelop" || name_id == "energy" || name_id == "bomb" ||
        CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList.contains(name_id) ||
        FishingSpotBehaviour::Info::IsLure(name_id)) {
        return -1;
    }
    const int number = GetStorageNumber(name_id);
    return number == SILO_STORAGE_NUMBER || number == BARN_STORAGE_NUMBER ? number : -1;
}

engine::GameObject* StoragesManager::TryGetTarget(std::string_view name_id) {
    // The islands' and the sanctuary's ships and the adventure competition
    // building come with their scenes; there the icons go to the HUD.
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr || !MainManager::IsOnMainScene()) {
        return nullptr;
    }
    if (MainManager::IsExtraDropCurrency(name_id)) {
        OutmapSeasonEventType1Behaviour* building = manager->seasonEventType1.Get();
        return building != nullptr ? &building->gameObject() : nullptr;
    }
    if (name_id == "material_balloon_seller_point") {
        return RootOf(BalloonSellerBehaviour::ActiveMapObject());
    }
    if (name_id == "material_postman_point") {
        return RootOf(PostmanBehaviour::ActiveMapObject());
    }
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->visiting != MainManager::Visiting::None) {
        return nullptr;
    }
    const int number = GetSiloBarnNumber(name_id);
    if (number < 0) {
        return nullptr;
    }
    const auto buildings = manager->GetMapObjects(number == SILO_STORAGE_NUMBER ? "storage_silo" : "storage_barn");
    return buildings.empty() ? nullptr : RootOf(buildings.front());
}
