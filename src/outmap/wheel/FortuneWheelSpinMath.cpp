#include <algorithm>
#include <cmath>

#include "src/outmap/wheel/FortuneWheelMath.h"

#include "engine/scene/Mathf.h"

namespace FortuneWheelMath {

namespace {

constexpr float kSpinDegreesPerRadian = engine::Mathf::kRad2Deg;
// A drag or release over less time than this counts as this long, so a
// drag whose events all came within one frame still has a finite speed.
constexpr double kSpinShortestDragSeconds = 0.002;

}  // namespace

float FingerAngle(float dx, float dy) {
    if (dx != 0.0f) {
        return std::atan2(dy, dx) * kSpinDegreesPerRadian;
    }
    if (dy > 0.0f) {
        return 90.0f;
    }
    if (dy < 0.0f) {
        return -90.0f;
    }
    return 0.0f;
}

float NormalizedAngle(float angle) {
    return CompetitionWheelRotation::NormalizedAngle(angle);
}

float AngleDifference(float to, float from) {
    const float d = NormalizedAngle(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

DragStep DragWheelStep(float lastAngle, float lastFingerAngle, float fingerAngle, float moveLength,
                       float eventFromAngle, float eventMoveLength, float dragSpeed) {
    DragStep step;
    const float m = moveLength * dragSpeed;
    step.turn = m;
    // The difference taken the short way round, so a finger crossing the
    // wheel's left side (where the angle jumps from 180 to -180) keeps
    // turning the wheel its own way.
    const float d = AngleDifference(fingerAngle, lastFingerAngle);
    if (d > 0.0f) {
        step.wheelAngle = lastAngle + m;
    } else if (d < 0.0f) {
        step.wheelAngle = lastAngle - m;
    } else {
        // Straight towards or away from the centre: the event's own movement
        // still turns the wheel.
        const float m2 = eventMoveLength * dragSpeed;
        step.turn += m2;
        step.wheelAngle =
            AngleDifference(eventFromAngle, lastFingerAngle) < 0.0f ? lastAngle + m2 : lastAngle - m2;
    }
    return step;
}

float DragVelocity(float lastAngle, float prevLastAngle, double lastTime, double prevLastTime) {
    return static_cast<float>((lastAngle - prevLastAngle) /
                              std::max(lastTime - prevLastTime, kSpinShortestDragSeconds));
}

float ReleaseSpeed(float cumulateAngle, double dragSeconds, float lastAngle, float prevLastAngle) {
    const float speed = static_cast<float>(cumulateAngle / std::max(dragSeconds, kSpinShortestDragSeconds));
    return lastAngle > prevLastAngle ? -speed : speed;
}

StopTurn SpiningWheelStop(float z, float targetAngle, float roundAngle, float stopTimePerTurn) {
    CompetitionWheelRotation::Settings stop;
    stop.durationStepFinish = stopTimePerTurn;
    stop.stopAtLeastOneTurn = true;
    stop.direction = roundAngle;
    return CompetitionWheelRotation::StopPlan(stop, z, targetAngle);
}

}  // namespace FortuneWheelMath
