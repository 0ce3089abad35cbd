#pragma once

#include "engine/data/JSONNode.h"

// The achievements (quests and progression); answers neutrally until that subsystem is built.
class AchievementsManager {
public:
    static void SetData(const engine::JSONNode& achievements);
    static void ResetStaticParams();
};
