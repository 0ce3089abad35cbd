#include "src/features/quests/ComebackRewardCollectUIBehaviour.h"

#include "src/core/NotInClient.h"

void ComebackRewardCollectUIBehaviour::Set(const std::vector<MainManager::Item>& /*bonus*/) {
    NotInClient::Reached("ComebackRewardCollectUIBehaviour::Set");
}
