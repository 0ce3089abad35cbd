#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/map/MapObjectBehaviour.h"

// A decoration on the farm (map objects); its map-item record, shared by the
// fences, limited-life decorations and chest gifts.
class DecorationBehaviour : public engine::Component {
public:
    // A decoration's catalogue record: what placing a bought one gives.
    struct Info {
        std::string name_id;
        int xp = 0;
        std::optional<std::vector<MainManager::Item>> cost;
    };

    // A decoration's map item: "build_ts".
    struct Data {
        MapObjectBehaviour::Data tile;
        double build_ts = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    const Data& data() const { return m_Data; }

protected:
    Data m_Data;
};
