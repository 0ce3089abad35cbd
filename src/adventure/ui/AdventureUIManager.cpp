#include "src/adventure/ui/AdventureUIManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureUIManager::SetEnergy(int /*value*/) { NotInClient::Reached("Adventures::AdventureUIManager::SetEnergy"); }

void AdventureUIManager::StartHiddenSync() {
    NotInClient::Reached("Adventures::AdventureUIManager::StartHiddenSync");
}

}  // namespace Adventures
