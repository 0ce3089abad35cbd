#include "src/outmap/wheel/FortuneWheelMath.h"

namespace FortuneWheelMath {

bool SpinWaitsToBeCollected(const StateInputs& in) {
    return in.lastSpinTs > in.lastRewardTs && in.lastSpinTs > in.startSpinTs;
}

WindowState DeriveState(const StateInputs& in) {
    if (in.isBonusCollected) {
        return in.now >= in.resetTs ? WindowState::OnReset : WindowState::AllCompleted;
    }
    if (in.isWaitGetBonusCoroutine) {
        return WindowState::OnCollectBonus;
    }
    if (in.spinCount >= in.totalSpinCount) {
        return WindowState::WaitCollectBonus;
    }
    if (in.isWaitGetRewardCoroutine) {
        return WindowState::OnCollectReward;
    }
    if (SpinWaitsToBeCollected(in)) {
        if (in.prizeOnSlot) {
            return WindowState::WaitCollectReward;
        }
        // A prize no slot shows cannot be pointed at: the spin is offered again.
        return in.isWaitSpinWheelCoroutine ? WindowState::OnSpin : WindowState::WaitSpin;
    }
    if (in.isWaitSpinWheelCoroutine) {
        return WindowState::OnSpin;
    }
    return in.lastVideoTs > in.lastSpinTs ? WindowState::WaitSpin : WindowState::WaitStartVideo;
}

float SlotAngle(int slot, int slotCount) {
    if (slotCount <= 0) {
        return 0.0f;
    }
    // In floating point: a whole-degree step would misplace the prize on a
    // wheel whose slot count does not divide 360.
    return static_cast<float>(slot) * 360.0f / static_cast<float>(slotCount);
}

}  // namespace FortuneWheelMath
