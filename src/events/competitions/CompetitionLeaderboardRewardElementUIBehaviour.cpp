#include "src/events/competitions/CompetitionLeaderboardRewardElementUIBehaviour.h"

#include <utility>

#include "src/ui/ItemCountElementUIBehaviour.h"

bool CompetitionLeaderboardRewardElementUIBehaviour::HasData() const { return rewardData != nullptr; }

void CompetitionLeaderboardRewardElementUIBehaviour::Initialize() {}

void CompetitionLeaderboardRewardElementUIBehaviour::SetRewardData(
    std::shared_ptr<const CompetitionLeaderboardRewardData> data) {
    rewardData = std::move(data);
}
