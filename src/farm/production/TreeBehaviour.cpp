#include "src/farm/production/TreeBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/production/FruitBehaviour.h"

TreeBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id),
      sub(item["sub"].AsInt()),
      ts(item["ts"].AsDouble()),
      plvl(item["plvl"].AsInt()),
      help(item["help"].AsBool()) {}

void TreeBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void TreeBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}

bool TreeBehaviour::TrySpeedUpByLvlUp() {
    FruitBehaviour* growing = fruit.Get();
    if (growing == nullptr || growing->hasGrown() || !growing->speedUpByLvlUp()) {
        return false;
    }
    growing->MakeGrown();
    return true;
}
