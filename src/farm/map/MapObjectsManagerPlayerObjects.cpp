/*
 * Sorts the server's map items into one list of records per kind and settles the map id each
 * record carries. The constructor reads a whole farm, hands out counted ids and notes each id's
 * server key in the caller's table. FromSyncAnswer goes the other way: it reads a later answer and
 * finds the ids again through such a table, handing out none. Both ask MapIdOfServerKey first, so
 * a fixed object gets the same id by either path. The constructor also replaces shared state
 * outside the record, the helicopter upgrades and the neighbour's unlocked storybook buildings.
 */
#include "src/farm/map/MapObjectsManagerPlayerObjects.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"

namespace {

// A coordinate the server may send: a number or a text that reads as one.
// A missing key is read as 0, as before; null, a list, an object, a truth
// value or a word place nothing.
bool IsCoordinate(const engine::JSONNode& value) {
    switch (value.Kind()) {
        case engine::JSONKind::None:
        case engine::JSONKind::Number:
            return true;
        case engine::JSONKind::String: {
            const std::string text = value.Value();
            std::int64_t parsed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            // The whole text has to be read: "-12" passes, while "12a" and "1.5" stop before the
            // end. An empty text or a number too large for 64 bits comes back as an error.
            return error == std::errc() && end == text.data() + text.size();
        }
        default:
            return false;
    }
}

}  // namespace

std::optional<MapObjectsManager::MapId> MapObjectsManager::PlayerObjects::MapIdOfServerKey(std::string_view key) {
    if (key == "building_workshop_1") {
        return MAP_ID_WORKSHOP;
    }
    if (key == "building_feed_mill_1") {
        return MAP_ID_FREE_FEED_MILL;
    }
    if (key == "i_barn") {
        return MAP_ID_BARN;
    }
    if (key == "i_silo") {
        return MAP_ID_SILO;
    }
    if (key == "i_animal_cow") {
        return MAP_ID_FREE_COW;
    }
    if (key == "i_animal_chicken") {
        return MAP_ID_FREE_CHICKEN;
    }
    // The fisherman's box and the mine stand on the outer map, not among
    // the player's objects.
    if (key == "i_outmap_fisherman_box" || key == "i_outmap_mine") {
        return std::nullopt;
    }
    // Taking a substring from position 0 is valid for keys shorter than six characters too; they
    // simply don't match.
    if (key.substr(0, 6) == "i_plot") {
        return MapIdFromServerNumber(key, MAP_ID_FREE_FIELD_FIRST, MAP_ID_FREE_FIELD_LAST);
    }
    // Covers further copies of a fixed building as well: "building_workshop_1" has its fixed id,
    // but "building_workshop_2" ends here and takes a counted one.
    return MAP_ID_DEFAULT;
}

MapObjectsManager::PlayerObjects::PlayerObjects(const engine::JSONNode& root,
                                                std::map<MapId, std::string>& map_id_server_id, bool isVisiting,
                                                Visibility visibility, MapId counterOffset) {
    const engine::JSONNode items = root[isVisiting ? "UserData" : "map"]["main"];
    const engine::JSONNode profile = root[isVisiting ? "FriendProfile" : "profile"];
    const engine::JSONNode unlock = profile["unlock_slot"];
    // A static list, so reading a visited farm puts the friend's upgrades in place of the player's
    // until the next record is built.
    BaseProductionBehaviour::jsonUpgradedList = profile["helicopter_upgrades"];
    OutmapStorybookBehaviour::Info::UpdateUnlockedBuildingsAtNeighbor(profile);

    // With an offset of 0 the first counted item gets 10001 and the next 10002. A second record
    // for the same farm needs an offset past the ids of the first, or both would hand out the same
    // ones.
    map_id_counter = counterOffset + MAP_ID_OTHER;
    for (auto& [key, item] : items.Children()) {
        if (!item.IsObject()) {
            continue;
        }
        const std::string sname = item["sname"].Value();
        if (sname.empty()) {
            continue;
        }
        const std::string name_id = WWWManager::GetNameId_Client(sname);
        if (!IsCoordinate(item["x"]) || !IsCoordinate(item["y"])) {
            engine::Log::Warning("map item ", key, " has no readable coordinates (", item["x"].ToString(), ", ",
                                 item["y"].ToString(), "); skipped");
            continue;
        }
        const std::int64_t x = item["x"].AsLong();
        const std::int64_t y = item["y"].AsLong();
        // Compared as 64-bit values, before the casts to int below could cut a huge number down to
        // a plausible tile. 4096 still passes, 4097 does not.
        if (x > kMaxServerCoordinate || x < -kMaxServerCoordinate || y > kMaxServerCoordinate ||
            y < -kMaxServerCoordinate) {
            engine::Log::Warning("map item ", key, " at (", x, ", ", y, ") lies off any farm; skipped");
            continue;
        }
        if (visibility != Visibility::All) {
            const bool inArea =
                IsMapObjectInCameraArea(static_cast<int>(x), static_cast<int>(y), MainManager::GetSize(name_id),
                                        cameraAreaTopRightPos(), cameraAreaBottomLeftPos());
            // Visible keeps items inside the area and Invisible those outside, so two records read
            // against the same camera area split the farm without overlap. Items dropped here have
            // not used up a counted id.
            if (inArea != (visibility == Visibility::Visible)) {
                continue;
            }
        }
        // Has to come before the records are built from the item, as they are given the item and
        // not its key.
        if (!item.HasKey("id")) {
            item.Add("id", engine::JSONNode(key));
        }
        const std::optional<MapId> fixed = MapIdOfServerKey(key);
        if (!fixed) {
            continue;
        }
        // The counter moves on only for items without a fixed id, so fixed objects leave no gaps
        // in the counted ids.
        const MapId map_id = *fixed != MAP_ID_DEFAULT ? *fixed : map_id_counter++;

        const std::string type = MainManager::GetNameType(name_id);
        if (type == "field") {
            fields.emplace_back(item, map_id);
        } else if (type == "tree") {
            trees.emplace_back(item, map_id);
        } else if (type == "animal" || type == "rareanimal") {
            animals.emplace_back(item, map_id);
        } else if (type == "production") {
            productions.emplace_back(item, unlock, map_id, key);
        } else if (type == "decoration" || type == "decorationtile" || type == "decorationlifetime" ||
                   type == "fence" || type == "chestgift") {
            decorations.emplace_back(item, map_id);
        } else if (type == "storage" || type == "animalhouse") {
            upgradable.emplace_back(item, unlock, map_id);
        } else if (type == "autobuilding") {
            autoBuildings.emplace_back(item, map_id);
        }
        // An id already in the table keeps the key it had. The entry is made for every item that
        // gets this far, whichever kind it is.
        map_id_server_id.try_emplace(map_id, key);
    }
}

MapObjectsManager::PlayerObjects MapObjectsManager::PlayerObjects::FromSyncAnswer(
    const engine::JSONNode& answer, const std::map<MapId, std::string>& liveTable) {
    PlayerObjects objects;
    // Server key -> map id; of two ids under one key the later one counts.
    std::map<std::string, MapId, std::less<>> byServerKey;
    for (const auto& [id, server] : liveTable) {
        // The table is walked in rising id order, so the highest id wins: with 10001 and 10007
        // under one key, 10007 is kept.
        byServerKey.insert_or_assign(server, id);
    }
    const engine::JSONNode unlock = answer["profile"]["unlock_slot"];
    const auto read = [&](const engine::JSONNode& items, bool fieldsOnly) {
        for (auto& [key, item] : items.Children()) {
            if (!item.IsObject()) {
                continue;
            }
            const std::string sname = item["sname"].Value();
            if (sname.empty()) {
                continue;
            }
            const std::string name_id = WWWManager::GetNameId_Client(sname);
            const std::string type = MainManager::GetNameType(name_id);
            if (fieldsOnly && type != "field") {
                continue;
            }
            std::optional<MapId> map_id;
            // In the list of fields only the starting fields go through the fixed keys. Any other
            // key is looked up in the live table, so a field can't pick up the id of a building
            // such as the barn.
            if (!fieldsOnly || key.substr(0, 6) == "i_plot") {
                map_id = MapIdOfServerKey(key);
            } else {
                map_id = MAP_ID_DEFAULT;
            }
            if (!map_id) {
                continue;
            }
            // Fixed ids are used as they are, without asking whether the live table holds them.
            if (*map_id == MAP_ID_DEFAULT) {
                const auto found = byServerKey.find(key);
                if (found == byServerKey.end()) {
                    // No id is made up for an unknown key, since a record is only of use here for
                    // an object that already stands on the map.
                    continue;
                }
                map_id = found->second;
            }
            if (!item.HasKey("id")) {
                item.Add("id", engine::JSONNode(key));
            }
            if (type == "field") {
                objects.fields.emplace_back(item, *map_id);
            } else if (type == "production") {
                objects.productions.emplace_back(item, unlock, *map_id, key);
            } else if (type == "tree") {
                objects.trees.emplace_back(item, *map_id);
            } else if (type == "animal" || type == "rareanimal") {
                objects.animals.emplace_back(item, *map_id);
            }
        }
    };
    // Both lists add to the same record and nothing removes repeats: a field named in both appears
    // twice, first as "map_items" has it.
    read(answer["map_items"], false);
    read(answer["fields"], true);
    return objects;
}
