#include "src/features/quests/UpdateRewardCollectBehaviour.h"

#include "src/core/NotInClient.h"

void UpdateRewardCollectBehaviour::Show() {
    NotInClient::Reached("UpdateRewardCollectBehaviour::Show");
}
