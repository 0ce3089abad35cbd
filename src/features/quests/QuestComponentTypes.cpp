#include "src/features/quests/QuestComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/quests/DailyBonus5DayElementUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/LevelInfoUIBehaviour.h"
#include "src/features/quests/LevelUpElementUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"

void QuestComponentTypes::Register() {
    engine::ComponentTypes::Register<LevelUpUIBehaviour>("LevelUpUIBehaviour");
    engine::ComponentTypes::Register<LevelUpElementUIBehaviour>("LevelUpElementUIBehaviour");
    engine::ComponentTypes::Register<LevelInfoUIBehaviour>("LevelInfoUIBehaviour");
    engine::ComponentTypes::Register<DailyBonus5DayUIBehaviour>("DailyBonus5DayUIBehaviour");
    engine::ComponentTypes::Register<DailyBonus5DayElementUIBehaviour>("DailyBonus5DayElementUIBehaviour");
}
