#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"

// The map state of a farm that is not a placed player object: opened chests,
// removed hurdles, unlocked land zones and features, fishing spots, the mine.
class MapObjectsManager::StaticObjects {
public:
    StaticObjects() = default;
    StaticObjects(const engine::JSONNode& root, std::map<MapId, std::string>& map_id_server_id, bool isVisiting);

    std::vector<MapId> opened_chests;
    std::vector<MapId> removed_hurdles;
    std::vector<MapId> unlocked_lands;
    // In the order they were found; an id may come twice.
    std::vector<MapId> unlocked_features;
    std::vector<FishingSpotBehaviour::Data> fishing_spots;
    std::optional<OutmapMineBehaviour::Data> mineData;
};
