#pragma once

#include "engine/data/JSONNode.h"

// The achievements (quests and progression); answers neutrally until built.
class AchievementsManager {
public:
    // An answer's "Achievement_bonus".
    static void UpdateAchievement(const engine::JSONNode& json);

    static void SetData(const engine::JSONNode& achievements);
    static void ResetStaticParams();
};
