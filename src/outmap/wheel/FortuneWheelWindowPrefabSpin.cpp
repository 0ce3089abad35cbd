#include <cstddef>

#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelMath.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/services/Tween.h"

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

namespace {

using WheelStep = void (FortuneWheelWindowPrefab::*)();

// The wheel's angles with the turn about the screen axis brought into
// 0..360, so turn after turn never drifts towards large numbers.
engine::Vector3 WheelAngles(engine::RectTransform& wheel) {
    engine::Vector3 euler = wheel.localEulerAngles();
    euler.z = FortuneWheelMath::NormalizedAngle(euler.z);
    wheel.SetLocalEulerAngles(euler);
    return euler;
}

// One timed turn of the wheel on the body, held as the turn under way; at
// its end `next` runs. The handle is forgotten before that, as the tween
// calling it ends by itself right after.
void StartTurn(FortuneWheelWindowPrefab& body, float time, engine::Vector3 from, engine::Vector3 to,
               const Tween::Easing& easing, WheelStep next) {
    // A turn of no time ends inside its own start and would start the next
    // turn there, without end: a turn lasts at least a frame's worth.
    constexpr float kShortestTurnSeconds = 1.0f / 30.0f;
    if (!(time >= kShortestTurnSeconds)) {
        time = kShortestTurnSeconds;
    }
    engine::Ref<FortuneWheelWindowPrefab> ref(&body);
    body.wheelRotateCoroutine =
        body.StartRoutine(Tween::Rotate(time, body.wheelRectTransform, from, to, easing, [ref, next] {
            if (FortuneWheelWindowPrefab* self = ref.Get()) {
                self->wheelRotateCoroutine = {};
                (self->*next)();
            }
        }));
}

// A full turn in the spin's direction from where the wheel stands.
void FullTurn(FortuneWheelWindowPrefab& body, float time, const Tween::Easing& easing, WheelStep next) {
    body.StopRoutine(body.wheelRotateCoroutine);
    body.wheelRotateCoroutine = {};
    engine::RectTransform* wheel = body.wheelRectTransform.Get();
    if (wheel == nullptr) {
        return;
    }
    const engine::Vector3 from = WheelAngles(*wheel);
    StartTurn(body, time, from, {from.x, from.y, from.z - body.wheelRotationRoundAngle}, easing, next);
}

}  // namespace

void FortuneWheelWindowPrefab::StepSpiningWheelStart() {
    FullTurn(*this, wheelAnimationDurationStepStart, wheelRotateEasyingStart,
             &FortuneWheelWindowPrefab::StepSpiningWheel);
}

void FortuneWheelWindowPrefab::StepSpiningWheel() {
    FullTurn(*this, wheelAnimationDurationStep, wheelRotateEasying,
             &FortuneWheelWindowPrefab::StepSpiningWheel);
}

void FortuneWheelWindowPrefab::SpiningWheelStop(float angle) {
    StopRoutine(wheelRotateCoroutine);
    wheelRotateCoroutine = {};
    engine::RectTransform* wheel = wheelRectTransform.Get();
    if (wheel == nullptr) {
        isWaitWheelAnimationFinish = false;
        return;
    }
    const engine::Vector3 euler = WheelAngles(*wheel);
    const FortuneWheelMath::StopTurn turn = FortuneWheelMath::SpiningWheelStop(
        euler.z, angle, wheelRotationRoundAngle, wheelAnimationDurationStepFinish);
    const engine::Vector3 to{euler.x, euler.y, turn.endAngle};
    isWaitWheelAnimationFinish = true;
    StartTurn(*this, turn.time, {euler.x, euler.y, turn.startAngle}, to, wheelRotateEasyingFinish,
              &FortuneWheelWindowPrefab::StepSpiningWheelEnd);
    if (!wheelRotateCoroutine.IsValid()) {
        // Nothing runs the turn (the body is switched off): it ends at once.
        wheel->SetLocalEulerAngles(to);
        StepSpiningWheelEnd();
    }
}

void FortuneWheelWindowPrefab::StepSpiningWheelEnd() {
    isWaitWheelAnimationFinish = false;
    StopRoutine(wheelRotateCoroutine);
    wheelRotateCoroutine = {};
}

void FortuneWheelWindowPrefab::DefaultSpiningWheel() {
    if (!info().defaultRotate || isWaitSpinWheelCoroutine || windowState == WindowState::OnSpin) {
        return;
    }
    StopRoutine(wheelRotateCoroutine);
    wheelRotateCoroutine = {};
    if (windowState == WindowState::WaitSpin || windowState == WindowState::WaitCollectReward) {
        return;
    }
    // Slowly, the way the last spin went (clockwise before any).
    FullTurn(*this, wheelAnimationDuration, wheelRotateEasying,
             &FortuneWheelWindowPrefab::DefaultSpiningWheel);
}
