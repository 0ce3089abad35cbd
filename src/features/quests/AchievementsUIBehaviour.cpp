#include "src/features/quests/AchievementsUIBehaviour.h"

#include "src/core/NotInClient.h"

void AchievementsUIBehaviour::Show() {
    NotInClient::Reached("AchievementsUIBehaviour::Show");
}
