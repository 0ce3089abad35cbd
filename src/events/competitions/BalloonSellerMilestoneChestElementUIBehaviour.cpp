#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"

#include <utility>

void BalloonSellerMilestoneChestElementUIBehaviour::Awake() { FindParts(); }

void BalloonSellerMilestoneChestElementUIBehaviour::FindParts() {}

void BalloonSellerMilestoneChestElementUIBehaviour::Initialize(std::function<void(int)> callback, int chestIndex) {
    clickCallback = std::move(callback);
    index = chestIndex;
}

void BalloonSellerMilestoneChestElementUIBehaviour::ChestClick() {
    if (clickCallback) {
        clickCallback(index);
    }
}

void BalloonSellerMilestoneChestElementUIBehaviour::SetOpen() {}
void BalloonSellerMilestoneChestElementUIBehaviour::SetClose() {}
void BalloonSellerMilestoneChestElementUIBehaviour::SetHide() {}
void BalloonSellerMilestoneChestElementUIBehaviour::AnimateOpen(float /*delay*/) {}
void BalloonSellerMilestoneChestElementUIBehaviour::AnimateClose() {}
void BalloonSellerMilestoneChestElementUIBehaviour::AnimateHide() {}
void BalloonSellerMilestoneChestElementUIBehaviour::AnimateShuffle(engine::Vector3 /*dest*/, bool /*center*/) {}
void BalloonSellerMilestoneChestElementUIBehaviour::SetClickable(bool /*clickable*/) {}
void BalloonSellerMilestoneChestElementUIBehaviour::ResetAnimation() {}
