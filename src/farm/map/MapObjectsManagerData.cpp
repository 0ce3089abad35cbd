/*
 * Fills a farm map's parsed data from the server's JSON and works out the lowest store level among
 * its rare animals and animal houses. The object lists and the static state are built one after
 * the other, and they share one id table, which they receive by reference. On a split load the
 * camera's start area must be set before the two halves are built, and the visible half comes
 * before the invisible one, whose numbering goes on from it.
 */
#include "src/farm/map/MapObjectsManagerData.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Camera.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoreManager.h"

// Keeps a running minimum: with current 12 and rare animals of levels 15 and 9 it returns 9. An
// empty list, or one without a rare animal, returns current unchanged.
template <>
int MapObjectsManager::GetMinRareLevel(const std::vector<BaseAnimalBehaviour::Data>& records, int current) {
    for (const BaseAnimalBehaviour::Data& animal : records) {
        if (MainManager::GetNameType(animal.tile.name_id) == "rareanimal") {
            current = std::min(current, StoreManager::GetLevel(animal.tile.name_id));
        }
    }
    return current;
}

template <>
int MapObjectsManager::GetMinRareLevel(const std::vector<MainManager::Upgradable>& records, int current) {
    for (const MainManager::Upgradable& building : records) {
        if (MainManager::GetNameType(building.tile.name_id) == "animalhouse") {
            current = std::min(current, StoreManager::GetLevel(building.tile.name_id));
        }
    }
    return current;
}

MapObjectsManager::Data::Data(const engine::JSONNode& root, bool isVisiting, bool isSplit)
    : map_id_server_id(std::map<MapId, std::string>{}) {
    std::map<MapId, std::string>& table = *map_id_server_id;
    if (isSplit) {
        // Without a main camera the last start area stays.
        if (const engine::Camera* camera = engine::Camera::main()) {
            const engine::Vector3 origin = camera->ScreenToWorldPoint({0, 0, 0});
            const engine::Vector3 far = camera->ScreenToWorldPoint(
                {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()), 0});
            SetCameraStartArea({origin.x, origin.y}, {far.x, far.y});
        }
        player_objects_visible.emplace(root, table, isVisiting, PlayerObjects::Visibility::Visible, 0);
        // The last argument is how far the visible half moved the counter: if it ended at
        // MAP_ID_OTHER + 40, 40 is passed.
        player_objects_invisible.emplace(root, table, isVisiting, PlayerObjects::Visibility::Invisible,
                                         player_objects_visible->map_id_counter - MAP_ID_OTHER);
    } else {
        player_objects.emplace(root, table, isVisiting, PlayerObjects::Visibility::All, 0);
    }
    static_objects.emplace(root, table, isVisiting);

    const auto lower = [this](const PlayerObjects& objects) {
        minRareAnimalsLevel = GetMinRareLevel(objects.animals, minRareAnimalsLevel);
        minRareAnimalsLevel = GetMinRareLevel(objects.upgradable, minRareAnimalsLevel);
    };
    // Either player_objects or the two halves are set, so the empty ones are passed over.
    for (const std::optional<PlayerObjects>* part : {&player_objects, &player_objects_visible, &player_objects_invisible}) {
        if (part->has_value()) {
            lower(**part);
        }
    }
}
