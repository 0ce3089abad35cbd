/*
 * Passes the name of each call to NotInClient::Reached; the level, ad and adventure events also
 * write their arguments as one line to the info log. The methods share no state, so no order of
 * calls is needed between them.
 */
#include "src/settings/GameAnalytics.h"

#include "engine/core/Log.h"
#include "src/core/NotInClient.h"

void GameAnalytics::InitializeTrackers() {
    NotInClient::Reached("GameAnalytics::InitializeTrackers");
}

void GameAnalytics::InitParams(const engine::JSONNode& /*settings*/) {
    // The settings node is ignored, so nothing in it changes how later events are written.
    NotInClient::Reached("GameAnalytics::InitParams");
}

void GameAnalytics::PingOfServers() {
    NotInClient::Reached("GameAnalytics::PingOfServers");
}

void GameAnalytics::TrySendPingServer(const std::string& /*url*/) {
    NotInClient::Reached("GameAnalytics::TrySendPingServer");
}

bool GameAnalytics::isInitialized() {
    NotInClient::Reached("GameAnalytics::isInitialized");
    // A constant: InitializeTrackers and InitParams do not change it, so code that waits for true
    // here would wait without end.
    return false;
}

void GameAnalytics::SetCrashReporterUserId() {
    NotInClient::Reached("GameAnalytics::SetCrashReporterUserId");
}

void GameAnalytics::UpdateUserId() {
    NotInClient::Reached("GameAnalytics::UpdateUserId");
}

void GameAnalytics::LoginEvent() {
    NotInClient::Reached("GameAnalytics::LoginEvent");
}

void GameAnalytics::RegistrationEvent() {
    NotInClient::Reached("GameAnalytics::RegistrationEvent");
}

void GameAnalytics::NoInternetConnectionWindowAppeared() {
    NotInClient::Reached("GameAnalytics::NoInternetConnectionWindowAppeared");
}

// Unlike LevelUp, the two tutorial events write no info line of their own.
void GameAnalytics::TutorialBegin() { NotInClient::Reached("GameAnalytics::TutorialBegin"); }

void GameAnalytics::TutorialComplete() { NotInClient::Reached("GameAnalytics::TutorialComplete"); }

void GameAnalytics::LevelUp(int level) {
    NotInClient::Reached("GameAnalytics::LevelUp");
    // LevelUp(7) is written as "level up to 7"; the number is not compared with an earlier level,
    // so a repeated call writes the line again.
    engine::Log::Info("GameAnalytics: level up to ", level);
}

// --- rewarded ads -------------------------------------------------------------
// The trackers come with the platform services; until then the events are
// only written down.

void GameAnalytics::AdReward(const std::string& placement) {
    // For the placement "chest" the line ends with "(impression item chest, event ad_show_chest)",
    // so one placement name feeds both entries.
    NotInClient::Reached("GameAnalytics::AdReward");
    // Logged as an ad impression whose item is the placement, and as an event
    // of its own per placement.
    engine::Log::Info("GameAnalytics: ad reward at ", placement, " (impression item ", placement, ", event ad_show_",
                      placement, ")");
}

void GameAnalytics::AdPaid(double amount, const std::string& currency, const std::string& placement) {
    NotInClient::Reached("GameAnalytics::AdPaid");
    // The amount and currency are written as given, without conversion, and a zero amount is
    // logged like any other.
    engine::Log::Info("GameAnalytics: ad paid ", amount, " ", currency, " at ", placement);
}

void GameAnalytics::AdventureCompleteTask(const std::string& islandId, const std::string& questId,
                                          const std::string& taskId) {
    NotInClient::Reached("GameAnalytics::AdventureCompleteTask");
    // Quest "12" with task "3" is written as "complete_task 12_3"; the ids are joined as they
    // come, with no check that either is filled.
    engine::Log::Info("GameAnalytics: adventure ", islandId, " complete_task ", questId, "_", taskId);
}

void GameAnalytics::AdventureCompleteQuest(const std::string& islandId, const std::string& questId) {
    NotInClient::Reached("GameAnalytics::AdventureCompleteQuest");
    // Carries the quest id alone, which sets this line apart from the task lines with their "_"
    // and task id.
    engine::Log::Info("GameAnalytics: adventure ", islandId, " complete_quest ", questId);
}

void GameAnalytics::AdventureClose(const std::string& islandId) {
    NotInClient::Reached("GameAnalytics::AdventureClose");
    // No value follows the event name; the island id in front is all that tells one closing from
    // another.
    engine::Log::Info("GameAnalytics: adventure ", islandId, " close_adventure");
}

void GameAnalytics::AdventureClearSector(const std::string& adventureId, const std::string& sectorId) {
    NotInClient::Reached("GameAnalytics::AdventureClearSector");
    // Worded as "cleared sector", not as an underscored event name like its neighbours, which
    // matters when searching the log.
    engine::Log::Info("GameAnalytics: adventure ", adventureId, " cleared sector ", sectorId);
}

void GameAnalytics::AdventureProduceEnergy(const std::string& adventureId, const std::string& recipeId) {
    NotInClient::Reached("GameAnalytics::AdventureProduceEnergy");
    // Energy and material lines differ only in the event name. The caller picks the method by what
    // the recipe gives; recipeId is not checked here.
    engine::Log::Info("GameAnalytics: adventure ", adventureId, " produce_energy ", recipeId);
}

void GameAnalytics::AdventureProduceMaterial(const std::string& adventureId, const std::string& recipeId) {
    NotInClient::Reached("GameAnalytics::AdventureProduceMaterial");
    engine::Log::Info("GameAnalytics: adventure ", adventureId, " produce_material ", recipeId);
}
