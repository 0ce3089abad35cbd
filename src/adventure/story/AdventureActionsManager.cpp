#include "src/adventure/story/AdventureActionsManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureActionsManager::ParseActions(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureActionsManager::ParseActions");
}

}  // namespace Adventures
