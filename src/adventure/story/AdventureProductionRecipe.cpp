#include "src/adventure/story/AdventureProductionRecipe.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureProductionRecipe::ResetList() {
    NotInClient::Reached("Adventures::AdventureProductionRecipe::ResetList");
}

}  // namespace Adventures
