#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// One prize band of a competition: the places it pays and what it pays.
// The band's text names places joined by "-" ("1-3", "4"); only the
// smallest and the largest count when a place is matched.
class CompetitionLeaderboardRewardData {
public:
    CompetitionLeaderboardRewardData() = default;
    // jsonNodePositions: the band's text; jsonNodeRewards: its item array.
    CompetitionLeaderboardRewardData(const engine::JSONNode& jsonNodePositions, const engine::JSONNode& jsonNodeRewards);

    // Whether a 1-based place falls inside the band.
    bool Contains(int place) const { return minPlace > 0 && place >= minPlace && place <= maxPlace; }

    // Distinct positive numbers of the band's text, in text order.
    std::vector<int> placeList;
    std::vector<MainManager::Item> rewardList;
    // 0 when the text names no place.
    int minPlace = 0;
    int maxPlace = 0;
};
