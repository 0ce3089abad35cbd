#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/features/quests/AchievementEntity.h"

// The achievements by name id: filled from the "Achievement/get" answer at
// start-up, rewritten whenever the achievements window reloads it, and
// raised a tier when one is collected. It lives across scene changes.
class AchievementsManager {
public:
    using Dictionary = std::map<std::string, AchievementEntity>;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        Dictionary m_Achievements;
    };
    static State state;

public:
    static inline Dictionary& m_Achievements = state.m_Achievements;
    static const Dictionary& achievements() { return state.m_Achievements; }
    static AchievementEntity* Find(const std::string& name_id);

    // Replaces the registry: every definition at level 0 without progress;
    // a later definition of the same name id wins.
    static void info(const std::vector<AchievementEntity::Info>& definitions);
    // Applies the server's totals and levels (unknown ids skipped; a level
    // below the one held keeps the one held), then the badge.
    static void data(const std::vector<AchievementEntity::Data>& records);
    // Some achievement has a tier ready to collect.
    static bool canComplete();
    // The badge over the achievements building: on while a tier is ready,
    // never on a visited farm.
    static void UpdateAchievementsShield();
    // Pays the current tier at once, tells the server and moves to the next.
    static void CompleteAchievement(const std::string& name_id);
    // An answer's "Achievement_bonus": the notice and the badge.
    static void UpdateAchievement(const engine::JSONNode& json);
    static void ResetStaticParams() { state = State{}; }
};
inline AchievementsManager::State AchievementsManager::state;
