#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

OutmapFortuneWheelBehaviour::WheelSpinRewardsData::WheelSpinRewardsData(const engine::JSONNode* /*node*/, int order)
    : orderInList(order) {}
void OutmapFortuneWheelBehaviour::WheelSpinRewardsData::UpdateDataFromProfile(const engine::JSONNode& /*node*/) {}
void OutmapFortuneWheelBehaviour::WheelSpinRewardsData::SetRewards(const engine::JSONNode& /*node*/) {}
void OutmapFortuneWheelBehaviour::WheelSpinRewardsData::ShuffleRewards() {}
std::mt19937& OutmapFortuneWheelBehaviour::WheelSpinRewardsData::rng() {
    static std::mt19937 generator;
    return generator;
}

