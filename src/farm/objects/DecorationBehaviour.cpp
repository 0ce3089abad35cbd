#include "src/farm/objects/DecorationBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"

DecorationBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id), build_ts(item["build_ts"].AsDouble()) {}

void DecorationBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void DecorationBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}
