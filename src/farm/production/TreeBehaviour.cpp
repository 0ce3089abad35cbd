#include "src/farm/production/TreeBehaviour.h"

TreeBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id),
      sub(item["sub"].AsInt()),
      ts(item["ts"].AsDouble()),
      plvl(item["plvl"].AsInt()),
      help(item["help"].AsBool()) {}
