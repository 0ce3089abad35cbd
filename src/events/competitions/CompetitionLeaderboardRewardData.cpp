#include "src/events/competitions/CompetitionLeaderboardRewardData.h"

CompetitionLeaderboardRewardData::CompetitionLeaderboardRewardData(const engine::JSONNode& /*jsonNodePositions*/,
                                                                   const engine::JSONNode& /*jsonNodeRewards*/) {}
