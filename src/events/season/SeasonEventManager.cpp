#include "src/events/season/SeasonEventManager.h"

#include "src/core/NotInClient.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/events/season/SeasonEventWindowConfig.h"

void SeasonEventManager::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("SeasonEventManager::InitConfig");
}

void SeasonEventManager::InitEventsData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SeasonEventManager::InitEventsData");
}

void SeasonEventManager::InitEvents() { NotInClient::Reached("SeasonEventManager::InitEvents"); }

void SeasonEventManager::InitStaticIndexes() { NotInClient::Reached("SeasonEventManager::InitStaticIndexes"); }

std::optional<std::vector<std::string>> SeasonEventManager::ActiveEventRecipeList() { return std::nullopt; }

bool SeasonEventManager::IsRecipeVisible(const std::string& /*recipeSname*/) {
    NotInClient::Reached("SeasonEventManager::IsRecipeVisible");
    return false;
}

void SeasonEventManager::TryStartTutorialQuest() { NotInClient::Reached("SeasonEventManager::TryStartTutorialQuest"); }

void SeasonEventManager::TryStartTutorial() { NotInClient::Reached("SeasonEventManager::TryStartTutorial"); }

void SeasonEventManager::CheckShowSuccessWindow() {}

void SeasonEventManager::CheckShowFailedWindow() {}

void SeasonEventManager::ResetStaticParams() {
    state = State{};
    SeasonEventQuestManager::ResetStaticParams();
    NotInClient::Reached("SeasonEventManager::ResetStaticParams");
}
