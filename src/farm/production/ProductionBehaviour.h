#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectBehaviour.h"

// A production building on the farm (production and farming); its map-item
// record.
class ProductionBehaviour : public engine::Component {
public:
    // A production building's map item: "build_complete" (1 = built),
    // "build_complete_ts", "sname"; the queue part keeps "id", "queue" and
    // the building's entry of the profile's unlock slots for the queue's
    // own reader.
    struct Data {
        MapObjectBehaviour::Data tile;
        std::string server_id;
        std::string sname;
        bool completed = false;
        double build_complete_ts = 0;
        std::string id;
        engine::JSONNode queue;
        engine::JSONNode unlock_slot;

        Data() = default;
        Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, std::uint64_t map_id,
             std::string serverId);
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
