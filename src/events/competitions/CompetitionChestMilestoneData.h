#pragma once

#include <string>
#include <vector>

#include "src/events/competitions/CompetitionMilestoneData.h"

// A milestone opened by picking one chest of a row: whichever chest is
// picked shows the server's prize.
class CompetitionChestMilestoneData : public CompetitionMilestoneData {
public:
    CompetitionChestMilestoneData(const engine::JSONNode& jsonNodePoints, const engine::JSONNode& jsonNodeRewards,
                                  const std::string& key);

    void ShuffleRewards() override;

    // The winner first, then the other shown prizes.
    std::vector<MainManager::Item> shuffledRewardList;
};
