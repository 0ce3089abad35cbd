#include "src/features/quests/DailyBonus5DayUIBehaviour.h"

#include "src/core/NotInClient.h"

void DailyBonus5DayUIBehaviour::SetInfo(const engine::JSONNode& /*dailyBonus*/) {
    NotInClient::Reached("DailyBonus5DayUIBehaviour::SetInfo");
}

void DailyBonus5DayUIBehaviour::SetDailyBonusInited(bool inited) { state.isDailyBonusInited = inited; }

void DailyBonus5DayUIBehaviour::OnLoadDailyBonus(const engine::JSONNode& /*dailyBonus*/, const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("DailyBonus5DayUIBehaviour::OnLoadDailyBonus");
}

void DailyBonus5DayUIBehaviour::ResetStaticParams() { state = State{}; }
