#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"

#include "src/core/NotInClient.h"

void ProductionBuildProgressUIBehaviour::ClearSelected() {
    NotInClient::Reached("ProductionBuildProgressUIBehaviour::ClearSelected");
}
