#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"

void BalloonSellerMilestoneRewardElementUIBehaviour::Awake() { FindParts(); }

void BalloonSellerMilestoneRewardElementUIBehaviour::FindParts() {}

void BalloonSellerMilestoneRewardElementUIBehaviour::Initialize(IMilestoneUI* window, int index) {
    parentWindow = window;
    virtualNumber = index;
}

void BalloonSellerMilestoneRewardElementUIBehaviour::UpdateElement() {}
void BalloonSellerMilestoneRewardElementUIBehaviour::UpdateParticleScale(float k) { particleMultiplier = k; }
void BalloonSellerMilestoneRewardElementUIBehaviour::ParticleScaleIteration(float /*k*/) {}
void BalloonSellerMilestoneRewardElementUIBehaviour::ResetAnimation(bool /*inChest*/) {}
void BalloonSellerMilestoneRewardElementUIBehaviour::AnimateFlyFromChest(float /*delay*/) {}
void BalloonSellerMilestoneRewardElementUIBehaviour::AnimateFlyToChest() {}
