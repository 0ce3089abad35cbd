#include "src/farm/production/ProductionUIBehaviour.h"

#include "src/core/NotInClient.h"

void ProductionUIBehaviour::ClearBaseProductionBehaviour() {
    NotInClient::Reached("ProductionUIBehaviour::ClearBaseProductionBehaviour");
}
