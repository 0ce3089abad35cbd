#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Upgradable.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"

// The placed objects of a farm map grouped by kind, in the answer's order.
class MapObjectsManager::PlayerObjects {
public:
    // Which items of the answer a record takes: all, those in the camera's
    // start area, or the others.
    enum class Visibility { All = 0, Visible = 1, Invisible = 2 };

    PlayerObjects() = default;
    // Reads the map items of an answer (own farm: "map"/"main" and "profile";
    // a visited one: "UserData"/"main" and "FriendProfile"). Counted ids
    // start at 10001 + counterOffset. Adds every kept item's server key to
    // `map_id_server_id`. Writes "id" into items that lack it.
    PlayerObjects(const engine::JSONNode& root, std::map<MapId, std::string>& map_id_server_id, bool isVisiting,
                  Visibility visibility, MapId counterOffset);

    // The next free counted id after this record's items.
    MapId map_id_counter = 0;
    std::vector<FieldBehaviour::Data> fields;
    std::vector<TreeBehaviour::Data> trees;
    std::vector<BaseAnimalBehaviour::Data> animals;
    std::vector<ProductionBehaviour::Data> productions;
    std::vector<DecorationBehaviour::Data> decorations;
    std::vector<MainManager::Upgradable> upgradable;
    std::vector<AutoBuildingBehaviour::Data> autoBuildings;

    // The placed objects a re-synchronisation answer lists again: its
    // "map_items" and the fields of its "fields". No id is counted: keys
    // other than the fixed ones and the starting fields are found through
    // the live table (map id -> server key); an item under none is skipped.
    // Only fields, productions, trees and animals are read.
    static PlayerObjects FromSyncAnswer(const engine::JSONNode& answer, const std::map<MapId, std::string>& liveTable);

    // The map id of a map item's server key: the fixed keys, the starting
    // fields ("i_plot_" + n), nullopt for the keys that are never placed and
    // for a field number outside its range; 0 for a key that takes a
    // counted id.
    static std::optional<MapId> MapIdOfServerKey(std::string_view key);

    // Server tile coordinates beyond this are not a farm's: such an item is
    // skipped.
    static constexpr int kMaxServerCoordinate = 4096;
};
