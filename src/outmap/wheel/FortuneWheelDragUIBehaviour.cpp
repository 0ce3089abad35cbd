/*
 * Turns the wheel under the player's finger and, on release, passes a speed to RotationCallback.
 * OnBeginDrag records the centre, the finger's angle and the time, each OnDrag advances the wheel
 * from the values the previous event left, and OnEndDrag works out the speed. One drag uses up
 * canDrag, so no other starts until it is set again.
 */
#include "src/outmap/wheel/FortuneWheelDragUIBehaviour.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "src/core/TimeManager.h"
#include "src/outmap/wheel/FortuneWheelMath.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

void FortuneWheelDragUIBehaviour::OnPointerDown(const engine::PointerEventData& /*data*/) {}
void FortuneWheelDragUIBehaviour::OnPointerUp(const engine::PointerEventData& /*data*/) {}

void FortuneWheelDragUIBehaviour::OnBeginDrag(const engine::PointerEventData& data) {
    if (!canDrag || m_State != State::None) {
        return;
    }
    engine::RectTransform* wheel = m_RectTransform.Get();
    if (wheel == nullptr) {
        return;
    }
    // The wheel lies on an overlay canvas, whose world units are screen pixels.
    const engine::Vector3 centre = wheel->position();
    m_CenterPosition = {centre.x, centre.y};
    m_StartFingerPosition = data.position;
    m_StartRotation = wheel->localEulerAngles();
    m_State = State::Drag;
    startAngle = FortuneWheelMath::FingerAngle(data.position.x - m_CenterPosition.x,
                                               data.position.y - m_CenterPosition.y);
    cumulateAngle = 0.0f;
    startRotationTime = lastRotationTime = prevLastRotationTime = TimeManager::currentTime();
    // All angles begin at the finger's, so the first OnDrag measures its turn from the point of
    // touch.
    prevLastAngle = lastAngle = lastFingerAngle = startAngle;
    // The wheel's angle during the drag is the start rotation plus the
    // drag's own angle, which begins at the finger's: no jump at the start.
    m_StartRotation.z -= startAngle;
    m_LastRotation = wheel->localEulerAngles();
    m_LastFingerPosition = m_StartFingerPosition;
}

void FortuneWheelDragUIBehaviour::OnDrag(const engine::PointerEventData& data) {
    if (m_State != State::Drag) {
        return;
    }
    const engine::Vector2 p = data.position;
    const engine::Vector2 move = p - m_LastFingerPosition;
    // The old time moves down before the new one is read; the velocity below needs the last two.
    prevLastRotationTime = lastRotationTime;
    m_LastFingerPosition = p;
    lastRotationTime = TimeManager::currentTime();
    const engine::Vector2 fromCentre = p - m_CenterPosition;
    const float fingerAngle = FortuneWheelMath::FingerAngle(fromCentre.x, fromCentre.y);
    // Taking the event's own delta off the position gives the point that movement started from,
    // relative to the centre.
    const engine::Vector2 eventFrom = fromCentre - data.delta;
    const float eventFromAngle = FortuneWheelMath::FingerAngle(eventFrom.x, eventFrom.y);
    const float dragSpeed = OutmapFortuneWheelBehaviour::info().wheelDragSpeed;
    const FortuneWheelMath::DragStep step =
        FortuneWheelMath::DragWheelStep(lastAngle, lastFingerAngle, fingerAngle, move.magnitude(),
                                        eventFromAngle, data.delta.magnitude(), dragSpeed);
    cumulateAngle += step.turn;
    prevLastAngle = lastAngle;
    lastAngle = step.wheelAngle;
    lastFingerAngle = fingerAngle;
    m_LastRotation = m_StartRotation;
    // With the wheel at 30 and the finger at 50 when the drag begins, m_StartRotation.z is -20; a
    // lastAngle of 60 then puts the wheel at 40.
    m_LastRotation.z += lastAngle;
    if (engine::RectTransform* wheel = m_RectTransform.Get()) {
        wheel->SetLocalEulerAngles(m_LastRotation);
    }
    lastVelocity =
        FortuneWheelMath::DragVelocity(lastAngle, prevLastAngle, lastRotationTime, prevLastRotationTime);
}

void FortuneWheelDragUIBehaviour::OnEndDrag(const engine::PointerEventData& /*data*/) {
    if (m_State != State::Drag) {
        return;
    }
    // Both are reset before the callback runs, so a callback that allows dragging again is not
    // overruled.
    m_State = State::None;
    canDrag = false;
    lastDeltaTime = TimeManager::currentTime() - startRotationTime;
    if (RotationCallback) {
        // The window may replace the callback while it runs.
        const std::function<void(float)> callback = RotationCallback;
        // The speed is worked out from the whole drag's turn and duration together with the last
        // two wheel angles.
        callback(FortuneWheelMath::ReleaseSpeed(cumulateAngle, lastDeltaTime, lastAngle, prevLastAngle));
    }
}
