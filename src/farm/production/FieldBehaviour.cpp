#include "src/farm/production/FieldBehaviour.h"

#include "src/core/NotInClient.h"

bool FieldBehaviour::SetPlantDrops(std::uint64_t /*map_id*/, const std::string& /*rm*/, const std::string& /*tdrop*/) {
    NotInClient::Reached("FieldBehaviour::SetPlantDrops");
    return false;
}
