/*
 * Draws the prizes that a row of chests shows, once as a list led by the winner and once as the
 * same prizes in random order.
 */
#include "src/events/competitions/CompetitionChestMilestoneData.h"

#include <algorithm>

CompetitionChestMilestoneData::CompetitionChestMilestoneData(const engine::JSONNode& jsonNodePoints,
                                                             const engine::JSONNode& jsonNodeRewards,
                                                             const std::string& key)
    : CompetitionMilestoneData(jsonNodePoints, jsonNodeRewards, key) {
    rewardMinCount = 9;
}

void CompetitionChestMilestoneData::ShuffleRewards() {
    const int poolSize = static_cast<int>(baseRewardList.size());
    int winner = -1;
    std::vector<int> others;
    for (const int index : availableRewardIndexes) {
        // An index outside the pool is dropped here, before it can be used to look up a prize.
        if (index < 0 || index >= poolSize) {
            continue;
        }
        if (rewardItem && index == rewardItemIndex) {
            winner = index;
        } else {
            others.push_back(index);
        }
    }
    Shuffle(others);
    std::vector<int> shown{winner};
    // With rewardMinCount at 9 and eleven others, nine join the winner and ten prizes show; with
    // four others, all four do.
    const std::size_t count = std::min(others.size(), static_cast<std::size_t>(std::max(rewardMinCount, 0)));
    shown.insert(shown.end(), others.begin(), others.begin() + static_cast<std::ptrdiff_t>(count));
    std::vector<int> row = shown;
    shuffledRewardList = ItemsAt(shown);
    // Only the copy is mixed again, so shuffledRewardList keeps its order.
    Shuffle(row);
    rewardList = ItemsAt(row);
    isRewardsShuffled = true;
}
