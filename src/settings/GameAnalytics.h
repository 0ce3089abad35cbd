#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// The analytics and attribution trackers (platform services); answers neutrally until that subsystem is built.
class GameAnalytics {
public:
    static void InitializeTrackers();
    static void InitParams(const engine::JSONNode& settings);
    static void PingOfServers();
    static void TrySendPingServer(const std::string& url);
    static bool isInitialized();
    static void SetCrashReporterUserId();
    static void UpdateUserId();
    static void LoginEvent();
    static void RegistrationEvent();
    // The screen view of the no-internet window.
    static void NoInternetConnectionWindowAppeared();
    // The player reached a level.
    static void LevelUp(int level);
    // The first-run tutorial began, and ended.
    static void TutorialBegin();
    static void TutorialComplete();

    // --- rewarded ads ---------------------------------------------------------
    // A rewarded ad was watched to its reward, at the placement.
    static void AdReward(const std::string& placement);
    // The revenue an ad reported.
    static void AdPaid(double amount, const std::string& currency, const std::string& placement);

    // --- adventure islands ----------------------------------------------------
    // A fog sector of the island cleared during play.
    static void AdventureClearSector(const std::string& adventureId, const std::string& sectorId);
    // A quest's task was done ("complete_task", value the quest id, "_" and
    // the task's number), a quest was completed, the island was completed.
    static void AdventureCompleteTask(const std::string& islandId, const std::string& questId, const std::string& taskId);
    static void AdventureCompleteQuest(const std::string& islandId, const std::string& questId);
    static void AdventureClose(const std::string& islandId);
    // A workshop of the island started a recipe that gives energy, or one
    // that gives materials.
    static void AdventureProduceEnergy(const std::string& adventureId, const std::string& recipeId);
    static void AdventureProduceMaterial(const std::string& adventureId, const std::string& recipeId);
};
