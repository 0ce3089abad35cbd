#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectBehaviour.h"

// A decoration on the farm (map objects); its map-item record, shared by the
// fences, limited-life decorations and chest gifts.
class DecorationBehaviour : public engine::Component {
public:
    // A decoration's map item: "build_ts".
    struct Data {
        MapObjectBehaviour::Data tile;
        double build_ts = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    const Data& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

protected:
    Data m_Data;
};
