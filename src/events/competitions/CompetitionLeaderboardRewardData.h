#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// One prize band of a competition: the places it pays and what it pays.
// The band's text names places joined by "-" ("1-3", "4"); the results
// match a place by the largest.
class CompetitionLeaderboardRewardData {
public:
    CompetitionLeaderboardRewardData() = default;
    // jsonNodePositions: the band's text; jsonNodeRewards: its item array.
    CompetitionLeaderboardRewardData(const engine::JSONNode& jsonNodePositions, const engine::JSONNode& jsonNodeRewards);

    // Distinct positive numbers of the band's text, in text order.
    std::vector<int> placeList;
    std::vector<MainManager::Item> rewardList;
    // 0 when the text names no place.
    int minPlace = 0;
    int maxPlace = 0;
};
