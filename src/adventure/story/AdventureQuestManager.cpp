#include "src/adventure/story/AdventureQuestManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureQuestManager::ParseQuests(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureQuestManager::ParseQuests");
}

void AdventureQuestManager::LoadDataQuest(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureQuestManager::LoadDataQuest");
}

void AdventureQuestManager::ResetStaticParams() {
    NotInClient::Reached("Adventures::AdventureQuestManager::ResetStaticParams");
}

bool AdventureQuestManager::IsBlockByQuest(const AdventureObject& /*object*/, bool /*showUI*/) {
    NotInClient::Reached("Adventures::AdventureQuestManager::IsBlockByQuest");
    return false;
}

}  // namespace Adventures
