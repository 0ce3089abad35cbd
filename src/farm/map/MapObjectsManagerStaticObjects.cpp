/*
 * Turns the server's answer for a farm, the player's own or a visited friend's, into lists of map
 * ids and the data of the mine and the fishing spots. Only the names of the source nodes differ
 * between the two cases; the reading that follows is the same for both. On the way it writes the
 * server's keys of the mine, the pier and the spots into the caller's map, also for those still
 * locked, and replaces a key already there.
 */
#include "src/farm/map/MapObjectsManagerStaticObjects.h"

#include "engine/core/Log.h"

MapObjectsManager::StaticObjects::StaticObjects(const engine::JSONNode& root,
                                                std::map<MapId, std::string>& map_id_server_id, bool isVisiting) {
    const engine::JSONNode items = root[isVisiting ? "UserData" : "map"]["main"];
    const engine::JSONNode profile = root[isVisiting ? "FriendProfile" : "profile"];

    for (const std::string& name : profile["opened_chest"].Keys()) {
        // A name that yields no id is left out, and the chests after it are still read.
        if (const std::optional<MapId> id = MapIdFromServerNumber(name, MAP_ID_CHESTS, MAP_ID_CHESTS_LAST)) {
            opened_chests.push_back(*id);
        }
    }
    for (const std::string& name : profile["removed_hurdles"].Keys()) {
        if (const std::optional<MapId> id = MapIdFromServerNumber(name, MAP_ID_HURDLES, MAP_ID_HURDLES_LAST)) {
            removed_hurdles.push_back(*id);
        }
    }
    const engine::JSONNode territories = root["Territories"];
    if (territories.IsArray()) {
        // Territory n is the land zone 300 + n; territory 0 names no zone.
        for (const auto& [unused, territory] : territories.Children()) {
            // The base is one below the first land zone, so territory 1 gives MAP_ID_GRASS itself.
            // Territory 0 gives MAP_ID_GRASS - 1, which is why the id is tested again before it is
            // kept.
            const std::optional<MapId> id = MapIdFromServerNumber(territory.AsLong(), MAP_ID_GRASS - 1, MAP_ID_GRASS_LAST);
            if (id && *id >= MAP_ID_GRASS) {
                unlocked_lands.push_back(*id);
            } else if (id) {
                engine::Log::Warning("territory ", territory.AsLong(), " names no land zone; skipped");
            }
        }
    }

    map_id_server_id.insert_or_assign(MAP_ID_MINE, "i_outmap_mine");
    if (items["i_outmap_mine"]["build_complete"].Exists()) {
        unlocked_features.push_back(MAP_ID_MINE);
    }
    if (profile.Exists()) {
        mineData = OutmapMineBehaviour::Data(profile);
    }
    const engine::JSONNode features = profile["unlocked_features"];
    if (features.HasKey("marketstand")) {
        unlocked_features.push_back(MAP_ID_MARKET_STAND);
    }
    if (features.HasKey("shiporders")) {
        unlocked_features.push_back(MAP_ID_SHIP_ORDERS);
    }
    map_id_server_id.insert_or_assign(MAP_ID_FISHING, "outmap_fishing");
    map_id_server_id.insert_or_assign(MAP_ID_FISHING_SPOT_SMALL_1, "spot_1");
    if (features.HasKey("fishing")) {
        unlocked_features.push_back(MAP_ID_FISHING);
        unlocked_features.push_back(MAP_ID_FISHING_SPOT_SMALL_1);
    }
    if (features.HasKey("coop")) {
        unlocked_features.push_back(MAP_ID_COOP_HOUSE);
    }
    if (features.HasKey("islands")) {
        unlocked_features.push_back(MAP_ID_ISLAND_ADVENTURES_MAIN);
    }
    if (features.HasKey("dirigible")) {
        unlocked_features.push_back(MAP_ID_DIRIGIBLE);
    }
    if (features.HasKey("wildsanctuary")) {
        unlocked_features.push_back(MAP_ID_SANCTUARY_SHIP);
        unlocked_features.push_back(MAP_ID_SANCTUARY_BOAT);
    }
    // A second place that can unlock the stand; with both set, its id is listed twice.
    if (profile["UnlockedBuilding"].HasKey("marketstand")) {
        unlocked_features.push_back(MAP_ID_MARKET_STAND);
    }
    const engine::JSONNode spots = profile["fishing_spot_unlock"];
    // Spot 1 came with the pier above, so the count starts at 2: n = 2 gives the key spot_2 and
    // the id MAP_ID_BALLOON_ON_THE_MAP + 2.
    for (int n = 2; n <= 9; ++n) {
        const std::string spot = "spot_" + std::to_string(n);
        const MapId id = MAP_ID_BALLOON_ON_THE_MAP + static_cast<MapId>(n);
        map_id_server_id.insert_or_assign(id, spot);
        if (spots.HasKey(spot)) {
            unlocked_features.push_back(id);
        }
    }
    fishing_spots = FishingSpotBehaviour::Data::ParserArray(profile["fishing_spot"]);
}
