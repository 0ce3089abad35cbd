#pragma once

#include "engine/data/JSONNode.h"

// The achievements (quests and progression); answers neutrally until built.
class AchievementsManager {
public:
    // An answer's "Achievement_bonus".
    static void UpdateAchievement(const engine::JSONNode& json);

    static void SetData(const engine::JSONNode& achievements);
    // Shows or hides the achievements building's help shield.
    static void UpdateAchievementsShield();
    static void ResetStaticParams();
};
