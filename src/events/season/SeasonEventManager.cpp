#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"

#include "src/core/NotInClient.h"

void SeasonEventManager::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("SeasonEventManager::InitConfig");
}

void SeasonEventManager::InitEventsData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SeasonEventManager::InitEventsData");
}

void SeasonEventManager::InitEvents() {
    NotInClient::Reached("SeasonEventManager::InitEvents");
}

void SeasonEventManager::InitStaticIndexes() {
    NotInClient::Reached("SeasonEventManager::InitStaticIndexes");
}

std::optional<std::vector<std::string>> SeasonEventManager::EventType2RecipeList() {
    NotInClient::Reached("SeasonEventManager::EventType2RecipeList");
    return std::nullopt;
}

bool SeasonEventManager::IsRecipeVisible(const std::string& /*name_id*/) {
    NotInClient::Reached("SeasonEventManager::IsRecipeVisible");
    return false;
}

void SeasonEventManager::TryStartTutorialQuest() {
    NotInClient::Reached("SeasonEventManager::TryStartTutorialQuest");
}

void SeasonEventManager::TryStartTutorial() { NotInClient::Reached("SeasonEventManager::TryStartTutorial"); }

void SeasonEventManager::ResetStaticParams() {
    state = State{};
    SeasonEventQuestManager::ResetStaticParams();
    NotInClient::Reached("SeasonEventManager::ResetStaticParams");
}
