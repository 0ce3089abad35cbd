#include <cstddef>

#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelMath.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

namespace {

// The first slot showing a stack of the prize's kind and size, found as the
// window's refresh finds it, so the wheel rests where the refresh after the
// spin puts it: an equal stack on an earlier slot is as good a place to
// stop as the prize's own.
FortuneWheelElementUIBehaviour* SlotShowing(FortuneWheelWindowPrefab& body, const MainManager::Item& prize) {
    const int index = body.PrizeSlotIndex(prize);
    return index >= 0 ? body.wheelElements[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace

void FortuneWheelWindowPrefab::OnStartSpinWheel(float rotationSpeed) {
    // One spin at a time: the drag is closed while one runs, and a second
    // routine would fight the first over the wheel.
    if (isWaitSpinWheelCoroutine) {
        return;
    }
    wheelRotationSpeed = rotationSpeed;
    StartRoutine(AnimateSpinWheel(engine::Ref<FortuneWheelWindowPrefab>(this)));
}

void FortuneWheelWindowPrefab::StartRotateWheel() {
    OnStartSpinWheel(wheelRotationSpeed);
}

engine::Routine FortuneWheelWindowPrefab::AnimateSpinWheel(engine::Ref<FortuneWheelWindowPrefab> body) {
    FortuneWheelWindowPrefab* self = body.Get();
    if (self == nullptr) {
        co_return;
    }
    self->isWaitSpinWheelCoroutine = true;
    self->UpdateUIElements(false);

    const SpinPtr spin = self->data().GetCurrentSpinData();
    self->collectedWheelItem = spin ? spin->rewardItem : Stack{};
    FortuneWheelElementUIBehaviour* target =
        self->collectedWheelItem ? SlotShowing(*self, *self->collectedWheelItem) : nullptr;
    if (target == nullptr) {
        // Nothing to land on: the spin ends where it began and the wheel can
        // be dragged again.
        self->isWaitSpinWheelCoroutine = false;
        self->UpdateUIElements(false);
        co_return;
    }

    // The slot's own turn on the wheel, as the template placed it.
    const engine::Transform* placed =
        target->rectTransform ? target->rectTransform.Get() : engine::Transform::Find(target->gameObject());
    const float theta =
        FortuneWheelMath::NormalizedAngle(placed != nullptr ? placed->localEulerAngles().z : 0.0f);
    const float s = self->wheelRotationSpeed;
    Info::WheelRotationStepParams profile;
    float targetAngle = 0.0f;
    if (s > 0.0f) {
        profile = self->info().GetWheelRotationStepParams(s);
        targetAngle = -theta;
        self->wheelRotationRoundAngle = 360.0f;
    } else {
        profile = self->info().GetWheelRotationStepParams(-s);
        targetAngle = 360.0f - theta;
        self->wheelRotationRoundAngle = -360.0f;
    }
    const double fullSpeedTime = profile.wheelRotationWaitTime;
    self->wheelAnimationDurationStepStart = profile.wheelRotationRotateTime;
    self->wheelAnimationDurationStep = profile.wheelRotationRotateTime;
    self->wheelAnimationDurationStepFinish = profile.wheelRotationStopTime;
    self->animatedBonusElementStartPosition = target->itemImageRT;

    self->StepSpiningWheel();
    double elapsed = 0.0;
    while (elapsed < fullSpeedTime) {
        co_await engine::NextFrame();
        if ((self = body.Get()) == nullptr) {
            co_return;
        }
        elapsed += engine::Time::deltaTime();
    }

    self->SpiningWheelStop(targetAngle);
    while (self->isWaitWheelAnimationFinish) {
        co_await engine::NextFrame();
        if ((self = body.Get()) == nullptr) {
            co_return;
        }
    }

    self->isWaitSpinWheelCoroutine = false;
    self->data().OnSpinWheel();
    self->UpdateUIElements(false);
}

CompetitionWheelRotation& FortuneWheelWindowPrefab::WheelTurns() {
    CompetitionWheelRotation::Settings& turns = wheelRotation.settings();
    turns.easingStart = wheelRotateEasyingStart;
    turns.easing = wheelRotateEasying;
    turns.easingFinish = wheelRotateEasyingFinish;
    turns.durationStepStart = wheelAnimationDurationStepStart;
    turns.durationStep = wheelAnimationDurationStep;
    turns.durationStepFinish = wheelAnimationDurationStepFinish;
    turns.duration = wheelAnimationDuration;
    // The spin's way, kept for the idle turn after it.
    turns.direction = wheelRotationRoundAngle;
    turns.stopAtLeastOneTurn = true;
    wheelRotation.Bind(this, wheelRectTransform);
    return wheelRotation;
}

void FortuneWheelWindowPrefab::StepSpiningWheelStart() {
    WheelTurns().StepRotatingWheelStart();
}

void FortuneWheelWindowPrefab::StepSpiningWheel() {
    WheelTurns().StepRotatingWheel();
}

void FortuneWheelWindowPrefab::SpiningWheelStop(float angle) {
    WheelTurns().StepRotatingWheelStop(angle);
}

void FortuneWheelWindowPrefab::StepSpiningWheelEnd() {
    wheelRotation.RotatingWheelEnd();
}

void FortuneWheelWindowPrefab::DefaultSpiningWheel() {
    if (!info().defaultRotate || isWaitSpinWheelCoroutine || windowState == WindowState::OnSpin) {
        return;
    }
    if (windowState == WindowState::WaitSpin || windowState == WindowState::WaitCollectReward) {
        wheelRotation.Stop();
        return;
    }
    // Slowly, the way the last spin went (clockwise before any).
    WheelTurns().RotatingWheel();
}
