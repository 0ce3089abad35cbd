/*
 * Registers the component types of the quest, level-up, daily bonus, reward, achievement and
 * ranking windows with the engine, each under a text name. It holds no state of its own: a single
 * call hands the whole set to the engine's registry. The one type from outside this feature's
 * folder, the outmap achievements component, is registered here as well.
 */
#include "src/features/quests/QuestComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/quests/AchievementTabUIBehaviour.h"
#include "src/features/quests/AchievementsElementUIBehaviour.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayElementUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/LevelInfoUIBehaviour.h"
#include "src/features/quests/LevelUpElementUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/quests/ComebackRewardCollectUIBehaviour.h"
#include "src/features/quests/UpdateRewardCollectBehaviour.h"
#include "src/features/quests/UpdateRewardInfoBehaviour.h"
#include "src/features/quests/PlayerStatElementUIBehaviour.h"
#include "src/features/quests/RankElementUIBehaviour.h"
#include "src/features/quests/TrophiesElementUIBehaviour.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"

// Each line gives the type twice, once as the template argument and once as text, and the compiler
// does not check that the two agree. Renaming a class therefore leaves its text name unchanged
// until that is edited too. Take care with pairs one letter apart, such as QuestUIBehaviour and
// QuestsUIBehaviour, since a mix-up would still compile.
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
    engine::ComponentTypes::Register<UpdateRewardInfoBehaviour>("UpdateRewardInfoBehaviour");
    engine::ComponentTypes::Register<UpdateRewardCollectBehaviour>("UpdateRewardCollectBehaviour");
    engine::ComponentTypes::Register<ComebackRewardCollectUIBehaviour>("ComebackRewardCollectUIBehaviour");
    engine::ComponentTypes::Register<AchievementsUIBehaviour>("AchievementsUIBehaviour");
    engine::ComponentTypes::Register<AchievementTabUIBehaviour>("AchievementTabUIBehaviour");
    engine::ComponentTypes::Register<AchievementsElementUIBehaviour>("AchievementsElementUIBehaviour");
    engine::ComponentTypes::Register<TrophiesElementUIBehaviour>("TrophiesElementUIBehaviour");
    engine::ComponentTypes::Register<RankElementUIBehaviour>("RankElementUIBehaviour");
    // A line of a ranking is a component in its own right, so it has an entry separate from the
    // windows, like the other element types above.
    engine::ComponentTypes::Register<PlayerStatElementUIBehaviour>("PlayerStatElementUIBehaviour");
    engine::ComponentTypes::Register<OutmapAchievementsBehaviour>("OutmapAchievementsBehaviour");
}
