#include "src/features/quests/QuestComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/quests/LevelUpUIBehaviour.h"

void QuestComponentTypes::Register() {
    engine::ComponentTypes::Register<LevelUpUIBehaviour>("LevelUpUIBehaviour");
}
