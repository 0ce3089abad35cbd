#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

void FortuneWheelWindowPrefab::CollectRewardButtonClick() {}
void FortuneWheelWindowPrefab::CollectBonusButtonClick() {}
void FortuneWheelWindowPrefab::OnCollectReward(const engine::JSONNode& /*answer*/) {
    isWaitCollectRewardResponse = false;
}
void FortuneWheelWindowPrefab::OnCollectBonus(const engine::JSONNode& /*answer*/) { isWaitCollectBonusResponse = false; }
engine::Routine FortuneWheelWindowPrefab::AnimateGetReward(engine::Ref<FortuneWheelWindowPrefab> /*body*/) { co_return; }
engine::Routine FortuneWheelWindowPrefab::AnimateGetBonus(engine::Ref<FortuneWheelWindowPrefab> /*body*/) { co_return; }
void FortuneWheelWindowPrefab::RewardStepBonusFlyToCenter(float /*time*/) {}
void FortuneWheelWindowPrefab::RewardStepBonusFlyToInterface(float /*time*/) {}
void FortuneWheelWindowPrefab::RewardStepBackgroundOff(float /*time*/) {}
void FortuneWheelWindowPrefab::ParticleIteration(float /*k*/) {}
void FortuneWheelWindowPrefab::MilestoneRewardStepEnd() {}
