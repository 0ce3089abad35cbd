#include "src/events/competitions/ChestMilestoneStrip.h"

#include <utility>

#include "engine/core/GameObject.h"

ChestMilestoneStrip* ChestMilestoneStrip::FindIn(engine::GameObject& root) {
    if (ChestMilestoneStrip* own = root.GetComponent<ChestMilestoneStrip>()) {
        return own;
    }
    return root.GetComponentInChildren<ChestMilestoneStrip>(true);
}

void ChestMilestoneStrip::Initialize(IOwner& owner, engine::GameObject& /*windowRoot*/,
                                     engine::GameObject* panel) {
    m_Owner = &owner;
    m_OwnerAlive = dynamic_cast<engine::Component*>(&owner);
    mainWindowPanel = panel;
}

void ChestMilestoneStrip::ShowChestsPanel() {}
void ChestMilestoneStrip::CloseChestsPanelClick() {}
void ChestMilestoneStrip::CloseChestsPanel() {}
void ChestMilestoneStrip::ShuffleChestsButtonClick() {}
void ChestMilestoneStrip::SelectedChestClick(int /*index*/) {}

std::optional<MainManager::Item> ChestMilestoneStrip::GetMilestoneRewardItem(int /*index*/) { return std::nullopt; }

void ChestMilestoneStrip::UpdateMilestoneChestElements() {}
void ChestMilestoneStrip::UpdateMilestoneButtonAnimation() {}
void ChestMilestoneStrip::UpdateUIElementParticleScale() {}
void ChestMilestoneStrip::ResetMilestonePanelShowCoroutine() {}
void ChestMilestoneStrip::ResetChestShuffleCoroutine() { isWaitChestShuffleCoroutine = false; }
void ChestMilestoneStrip::OnGetMilestonReward(const engine::JSONNode& /*answer*/) {
    isWaitMilestoneRewardResponse = false;
}
void ChestMilestoneStrip::MilestoneRewardParticleIteration(float /*k*/) {}
void ChestMilestoneStrip::MilestoneRewardStepChestFlyToCenter(float /*duration*/) {}
void ChestMilestoneStrip::MilestoneRewardStepBonusFlyToCenter(float /*duration*/) {}
void ChestMilestoneStrip::MilestoneRewardStepBonusFlyToInterface(float /*duration*/) {}
void ChestMilestoneStrip::MilestoneRewardStepBackgroundOff(float /*duration*/) {}

bool ChestMilestoneStrip::isPanelShown() const { return false; }

engine::Routine ChestMilestoneStrip::AnimateShowChests() { co_return; }
engine::Routine ChestMilestoneStrip::AnimateShuffleChests() { co_return; }
engine::Routine ChestMilestoneStrip::AnimateGetMilestoneReward(std::shared_ptr<CompetitionData> /*data*/,
                                                                std::shared_ptr<CompetitionChestMilestoneData> /*m*/) {
    co_return;
}
