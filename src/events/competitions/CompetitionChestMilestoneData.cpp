#include "src/events/competitions/CompetitionChestMilestoneData.h"

CompetitionChestMilestoneData::CompetitionChestMilestoneData(const engine::JSONNode& jsonNodePoints,
                                                             const engine::JSONNode& jsonNodeRewards,
                                                             const std::string& key)
    : CompetitionMilestoneData(jsonNodePoints, jsonNodeRewards, key) {
    rewardMinCount = 9;
}

void CompetitionChestMilestoneData::ShuffleRewards() {}
