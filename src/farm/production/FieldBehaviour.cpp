#include "src/farm/production/FieldBehaviour.h"

#include "src/core/NotInClient.h"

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

bool FieldBehaviour::canHarvest() const {
    NotInClient::Reached("FieldBehaviour::canHarvest");
    return false;
}

void FieldBehaviour::RemovePlant() {
    if (PlantBehaviour* crop = plant.Get()) {
        engine::Object::Destroy(&crop->gameObject());
    }
    plant.Reset();
}
