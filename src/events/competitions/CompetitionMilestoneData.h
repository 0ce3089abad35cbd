#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

class CompetitionData;

// One milestone of a competition: its step in points, its prize pool and
// the prize the server picked. The arrangement puts the pool on the prize
// wheel so that the wheel lands on the server's choice.
class CompetitionMilestoneData {
public:
    // key: the milestone's number as text, "1" for the first.
    CompetitionMilestoneData(const engine::JSONNode& jsonNodePoints, const engine::JSONNode& jsonNodeRewards,
                             const std::string& key);
    virtual ~CompetitionMilestoneData() = default;
    CompetitionMilestoneData(const CompetitionMilestoneData&) = default;
    CompetitionMilestoneData& operator=(const CompetitionMilestoneData&) = default;

    void SetTotalPoints(int totalPoint, int& outTotalPoint);
    // Applies the player's event section; data: the owning competition.
    void UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent, CompetitionData& data);
    // The server's "list" and "winners".
    void SetRewards(const engine::JSONNode& jsonNodeRewards, const engine::JSONNode& jsonNodeWinners);
    // Arranges rewardList from the listed prizes, the winner in sight.
    virtual void ShuffleRewards();

    // By orderInList: -1, 0 or 1.
    static int Sort(const CompetitionMilestoneData& item1, const CompetitionMilestoneData& item2);

    // Fisher-Yates with the class-wide generator.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = static_cast<std::size_t>(RandomIndex(static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // A uniform integer in [0, n); 0 for n of 0 or less.
    static int RandomIndex(int n);
    // Replays the arrangements from a seed; the client keeps its time seed.
    static void SeedRandom(std::uint32_t seed) { rng.seed(seed); }

    std::string id;
    int needPoints = 0;
    std::vector<MainManager::Item> baseRewardList;
    int totalMinPoints = 0;
    int totalMaxPoints = 0;
    bool isMilestoneRewardCollected = false;
    int orderInList = 0;
    std::vector<int> availableRewardIndexes;
    std::vector<MainManager::Item> rewardList;
    // An element of baseRewardList; rewardItemIndex tells which one.
    std::optional<MainManager::Item> rewardItem;
    int rewardItemIndex = -1;
    bool isRewardsInited = false;
    bool isRewardsShuffled = false;
    int rewardMinCount = 14;

    static std::mt19937 rng;

protected:
    // The pool's items at the indexes, leaving out those outside the pool.
    std::vector<MainManager::Item> ItemsAt(const std::vector<int>& indexes) const;

private:
    void KeepWinnerInSight(std::vector<int>& order, int winner, bool twoFixedRubies) const;
};
