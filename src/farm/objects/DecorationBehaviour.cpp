#include "src/farm/objects/DecorationBehaviour.h"

DecorationBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id), build_ts(item["build_ts"].AsDouble()) {}
