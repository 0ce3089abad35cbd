#include "src/farm/production/BaseProductionBehaviour.h"

#include "src/core/NotInClient.h"

void BaseProductionBehaviour::InitStaticValues(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("BaseProductionBehaviour::InitStaticValues");
}
