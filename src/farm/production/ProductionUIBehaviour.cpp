#include "src/farm/production/ProductionUIBehaviour.h"

#include "src/core/NotInClient.h"

void ProductionUIBehaviour::ClearBaseProductionBehaviour() {
    NotInClient::Reached("ProductionUIBehaviour::ClearBaseProductionBehaviour");
}

void ProductionUIBehaviour::baseProductionBehaviour(BaseProductionBehaviour* /*building*/) {
    NotInClient::Reached("ProductionUIBehaviour::baseProductionBehaviour");
}
