/*
 * Both methods only pass their own qualified name to NotInClient::Reached; Set ignores the quest
 * and the queue flag it receives.
 */
#include "src/adventure/windows/AdventureUIQuest.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUIQuest::Set(AdventureQuestManager::QuestPtr /*quest*/, bool /*ignoreWindowQueue*/) {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIQuest::Set");
}

void AdventureUIQuest::UpdateUI() {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIQuest::UpdateUI");
}

}  // namespace Adventures::UIComponents
