#pragma once

#include <climits>
#include <map>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerPlayerObjects.h"
#include "src/farm/map/MapObjectsManagerStaticObjects.h"

// A farm map in parsed form, read from the server's answer that carries it:
// either all placed objects, or (split) those the camera sees first and the
// rest; the static map state; and every read item's map id -> server key.
class MapObjectsManager::Data {
public:
    Data() = default;
    // `isSplit` divides the objects by the camera's start area, taken from
    // the main camera now.
    Data(const engine::JSONNode& root, bool isVisiting, bool isSplit);

    std::optional<PlayerObjects> player_objects;
    std::optional<StaticObjects> static_objects;
    std::optional<PlayerObjects> player_objects_visible;
    std::optional<PlayerObjects> player_objects_invisible;
    std::optional<std::map<MapId, std::string>> map_id_server_id;
    int minRareAnimalsLevel = INT_MAX;
};
