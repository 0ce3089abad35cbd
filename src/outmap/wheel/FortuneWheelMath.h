#pragma once

#include "src/events/competitions/CompetitionWheelRotation.h"

// The fortune wheel window's arithmetic as plain functions, so the state,
// the drag and the stopping turn are tested on tables of cases. Angles are
// degrees about the screen axis (a growing angle turns counter-clockwise),
// times seconds.
namespace FortuneWheelMath {

enum class WindowState {
    WaitStartVideo = 0,
    WaitSpin = 1,
    OnSpin = 2,
    WaitCollectReward = 3,
    OnCollectReward = 4,
    WaitCollectBonus = 5,
    OnCollectBonus = 6,
    AllCompleted = 7,
    OnReset = 8
};

// What the state derivation reads: the cycle, the three spin stamps of the
// player's record and the window's running-animation flags.
struct StateInputs {
    double now = 0.0;
    bool isBonusCollected = false;
    double resetTs = 0.0;
    double startSpinTs = 0.0;
    int spinCount = 0;
    int totalSpinCount = 8;
    double lastSpinTs = 0.0;    // fortune_wheel_last_spin_ts
    double lastRewardTs = 0.0;  // fortune_wheel_last_reward_ts
    double lastVideoTs = 0.0;   // fortune_wheel_last_video_ts
    bool isWaitGetBonusCoroutine = false;
    bool isWaitGetRewardCoroutine = false;
    bool isWaitSpinWheelCoroutine = false;
    // The prize in hand stands on a slot (found by name id and count), with
    // at least two slots on the wheel.
    bool prizeOnSlot = false;
};

WindowState DeriveState(const StateInputs& in);
// A spin of this cycle was made and its prize not collected.
bool SpinWaitsToBeCollected(const StateInputs& in);

// The wheel's angle that puts slot c of n under the pointer (c x 360/n).
float SlotAngle(int slot, int slotCount);

// The finger's angle around the centre, with the straight-up and
// straight-down cases of dx = 0.
float FingerAngle(float dx, float dy);

// The release speed: the drag's whole turn over its length, negated when
// its last step turned counter-clockwise.
float ReleaseSpeed(float cumulateAngle, double dragSeconds, float lastAngle, float prevLastAngle);

// The stopping turn from angle z (0..360) to a target in the spin's
// direction (roundAngle > 0: clockwise), one to two full turns long; the
// start moves by whole turns for a counter-clockwise run. It is the wheel
// rotation's own stop.
using StopTurn = CompetitionWheelRotation::StopTurn;
StopTurn SpiningWheelStop(float z, float targetAngle, float roundAngle, float stopTimePerTurn);

// The angle in 0..360 (0 for a value that is not finite).
float NormalizedAngle(float angle);
// to - from taken the short way round, in (-180, 180].
float AngleDifference(float to, float from);

// One drag event: the wheel's new angle (relative to the drag's start) and
// the turn it adds to the drag's total. The wheel follows the finger's turn
// around the centre by the finger's travel (`moveLength` pixels) times the
// drag speed; a finger whose angle did not change turns it by the event's
// own movement instead, in the direction from `eventFromAngle` (where the
// event says the finger came from).
struct DragStep {
    float wheelAngle = 0.0f;
    float turn = 0.0f;
};
DragStep DragWheelStep(float lastAngle, float lastFingerAngle, float fingerAngle, float moveLength,
                       float eventFromAngle, float eventMoveLength, float dragSpeed);
// Degrees per second of the last drag step.
float DragVelocity(float lastAngle, float prevLastAngle, double lastTime, double prevLastTime);

}  // namespace FortuneWheelMath
