#include "src/features/quests/AchievementsManager.h"

#include "src/core/NotInClient.h"

void AchievementsManager::UpdateAchievement(const engine::JSONNode& /*json*/) {
    NotInClient::Reached("AchievementsManager::UpdateAchievement");
}
