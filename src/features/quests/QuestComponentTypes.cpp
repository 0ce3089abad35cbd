#include "src/features/quests/QuestComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/quests/DailyBonus5DayElementUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/LevelInfoUIBehaviour.h"
#include "src/features/quests/LevelUpElementUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsUIBehaviour.h"

void QuestComponentTypes::Register() {
    engine::ComponentTypes::Register<LevelUpUIBehaviour>("LevelUpUIBehaviour");
    engine::ComponentTypes::Register<LevelUpElementUIBehaviour>("LevelUpElementUIBehaviour");
    engine::ComponentTypes::Register<LevelInfoUIBehaviour>("LevelInfoUIBehaviour");
    engine::ComponentTypes::Register<DailyBonus5DayUIBehaviour>("DailyBonus5DayUIBehaviour");
    engine::ComponentTypes::Register<DailyBonus5DayElementUIBehaviour>("DailyBonus5DayElementUIBehaviour");
    engine::ComponentTypes::Register<QuestUIBehaviour>("QuestUIBehaviour");
    engine::ComponentTypes::Register<QuestElementUIBehaviour>("QuestElementUIBehaviour");
    engine::ComponentTypes::Register<QuestsUIBehaviour>("QuestsUIBehaviour");
    engine::ComponentTypes::Register<QuestsElementUIBehaviour>("QuestsElementUIBehaviour");
}
