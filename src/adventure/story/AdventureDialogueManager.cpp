#include "src/adventure/story/AdventureDialogueManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureDialogueManager::ParseDialogues(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureDialogueManager::ParseDialogues");
}

}  // namespace Adventures
