#include "src/adventure/story/AdventureDialogueManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureDialogueManager::ParseDialogues(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureDialogueManager::ParseDialogues");
}

engine::Routine AdventureDialogueManager::ShowDialogueCoroutine(std::string /*id*/, bool /*isWindowNext*/,
                                                                bool /*isFirst*/) {
    NotInClient::Reached("Adventures::AdventureDialogueManager::ShowDialogueCoroutine");
    co_return;
}

}  // namespace Adventures
