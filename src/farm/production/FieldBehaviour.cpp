#include "src/farm/production/FieldBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"

#include "src/core/NotInClient.h"
#include "src/farm/production/PlantBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/farm/production/PlantBehaviour.h"

FieldBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id),
      seed_sname(item["seed_sname"].Value()),
      ts(item["ts"].AsDouble()),
      rdrop(item["rdrop"].Value()),
      tdrop(item["tdrop"].Value()),
      plvl(item["plvl"].AsInt()) {}

bool FieldBehaviour::SetPlantDrops(std::uint64_t /*map_id*/, const std::string& /*rm*/, const std::string& /*tdrop*/) {
    NotInClient::Reached("FieldBehaviour::SetPlantDrops");
    return false;
}

void FieldBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void FieldBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}

bool FieldBehaviour::canHarvest() const {
    const PlantBehaviour* crop = plant.Get();
    return crop != nullptr && crop->hasGrown();
}

bool FieldBehaviour::TrySpeedUpByLvlUp() {
    PlantBehaviour* crop = plant.Get();
    if (crop == nullptr || crop->hasGrown() || !crop->speedUpByLvlUp()) {
        return false;
    }
    crop->MakeGrown();
    return true;
}

void FieldBehaviour::RemovePlant() {
    if (PlantBehaviour* crop = plant.Get()) {
        engine::Object::Destroy(&crop->gameObject());
    }
    plant.Reset();
}
