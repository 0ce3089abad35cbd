#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include <memory>

#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"

// A production building on the farm (production and farming); its map-item
// record.
class ProductionBehaviour : public engine::Component {
public:
    class Info;   // ProductionBehaviourInfo.h: the building type's catalogue record
    class Costs;  // ProductionBehaviourInfo.h: one price step

    ProductionBehaviour();
    ~ProductionBehaviour() override;

    // A production building's map item: "build_complete" (1 = built),
    // "build_complete_ts", "sname", and the queue with its unlocked slots
    // (from the profile's "unlock_slot" member of the server id).
    struct Data {
        MapObjectBehaviour::Data tile;
        std::string server_id;
        std::string sname;
        bool completed = false;
        double build_complete_ts = 0;
        std::string id;
        BaseProductionBehaviour::Data base_data;

        Data() = default;
        Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, std::uint64_t map_id,
             std::string serverId);
    };

    // Binds the building type: the queue takes its slots and upgrade table.
    void info(const Info& record);
    // Null until bound.
    const Info* info() const { return m_Info.get(); }

    // The record as it stands now, the queue's products and slots included
    // (the map snapshot).
    Data data() const;
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

protected:
    Data m_Data;
    std::unique_ptr<Info> m_Info;
};
