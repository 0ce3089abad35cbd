#include "src/features/quests/AchievementsManager.h"

#include "src/core/NotInClient.h"

void AchievementsManager::UpdateAchievement(const engine::JSONNode& /*json*/) {
    NotInClient::Reached("AchievementsManager::UpdateAchievement");
}

void AchievementsManager::SetData(const engine::JSONNode& /*achievements*/) {
    NotInClient::Reached("AchievementsManager::SetData");
}

void AchievementsManager::ResetStaticParams() {
    NotInClient::Reached("AchievementsManager::ResetStaticParams");
}

void AchievementsManager::UpdateAchievementsShield() { NotInClient::Reached("AchievementsManager::UpdateAchievementsShield"); }
