#pragma once

#include "engine/data/JSONNode.h"

// The five-day daily bonus (quests and progression); answers neutrally until that subsystem is built.
class DailyBonus5DayUIBehaviour {
public:
    static void SetInfo(const engine::JSONNode& dailyBonus);
    static void SetDailyBonusInited(bool inited);
    static void OnLoadDailyBonus(const engine::JSONNode& dailyBonus, const engine::JSONNode& profile);
    static void ResetStaticParams();
    // The daily bonus has been set up after start-up.
    static bool isDailyBonusInited() { return state.isDailyBonusInited; }

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isDailyBonusInited = false;
    };
    static State state;
};
inline DailyBonus5DayUIBehaviour::State DailyBonus5DayUIBehaviour::state;
