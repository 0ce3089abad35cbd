#include "src/farm/production/ProductionBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"

ProductionBehaviour::Data::Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, std::uint64_t map_id,
                                std::string serverId)
    : tile(item, map_id),
      server_id(std::move(serverId)),
      sname(item["sname"].Value()),
      completed(item["build_complete"].AsInt() == 1),
      build_complete_ts(item["build_complete_ts"].AsDouble()),
      id(item["id"].Value()),
      queue(item["queue"]),
      unlock_slot(unlockSlot[id]) {}

void ProductionBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void ProductionBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}
