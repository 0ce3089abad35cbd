#pragma once

#include "engine/data/JSONNode.h"

// The five-day daily bonus (quests and progression); answers neutrally until that subsystem is built.
class DailyBonus5DayUIBehaviour {
public:
    static void SetInfo(const engine::JSONNode& dailyBonus);
    static void SetDailyBonusInited(bool inited);
    static void OnLoadDailyBonus(const engine::JSONNode& dailyBonus, const engine::JSONNode& profile);
    static void ResetStaticParams();
};
