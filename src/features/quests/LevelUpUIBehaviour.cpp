#include "src/features/quests/LevelUpUIBehaviour.h"

#include "src/core/NotInClient.h"

void LevelUpUIBehaviour::ShowUI() {
    NotInClient::Reached("LevelUpUIBehaviour::ShowUI");
}

void LevelUpUIBehaviour::ShowAfterTutorialUI() {
    NotInClient::Reached("LevelUpUIBehaviour::ShowAfterTutorialUI");
}
