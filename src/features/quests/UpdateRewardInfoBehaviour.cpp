#include "src/features/quests/UpdateRewardInfoBehaviour.h"

#include "src/core/NotInClient.h"

void UpdateRewardInfoBehaviour::Show() {
    NotInClient::Reached("UpdateRewardInfoBehaviour::Show");
}

bool UpdateRewardInfoBehaviour::isActive() {
    NotInClient::Reached("UpdateRewardInfoBehaviour::isActive");
    return false;
}
