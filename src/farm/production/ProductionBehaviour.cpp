#include "src/farm/production/ProductionBehaviour.h"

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
