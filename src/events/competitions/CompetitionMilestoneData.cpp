#include "src/events/competitions/CompetitionMilestoneData.h"

#include <chrono>

#include "src/events/competitions/CompetitionData.h"

std::mt19937 CompetitionMilestoneData::rng{
    static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())};

CompetitionMilestoneData::CompetitionMilestoneData(const engine::JSONNode&, const engine::JSONNode&, const std::string& key)
    : id(key) {}

void CompetitionMilestoneData::SetTotalPoints(int totalPoint, int& outTotalPoint) {
    totalMinPoints = totalPoint;
    totalMaxPoints = totalPoint + needPoints;
    outTotalPoint = totalMaxPoints;
}
void CompetitionMilestoneData::UpdateDataFromProfile(const engine::JSONNode&, CompetitionData&) {}
void CompetitionMilestoneData::SetRewards(const engine::JSONNode&, const engine::JSONNode&) {}
void CompetitionMilestoneData::ShuffleRewards() {}
int CompetitionMilestoneData::Sort(const CompetitionMilestoneData& item1, const CompetitionMilestoneData& item2) {
    return item1.orderInList < item2.orderInList ? -1 : (item1.orderInList > item2.orderInList ? 1 : 0);
}
int CompetitionMilestoneData::RandomIndex(int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); }
std::vector<MainManager::Item> CompetitionMilestoneData::ItemsAt(const std::vector<int>&) const { return {}; }
