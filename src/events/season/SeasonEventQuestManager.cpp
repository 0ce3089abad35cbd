#include "src/events/season/SeasonEventQuestManager.h"

#include "src/core/NotInClient.h"

void SeasonEventQuestManager::ShowQuest() { NotInClient::Reached("SeasonEventQuestManager::ShowQuest"); }
