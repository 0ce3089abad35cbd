#pragma once

#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class RectTransform;
}  // namespace engine

// The turning of a prize wheel's disc: the endless idle turn, the spin's
// start and its endless turns, the stop and the end. Each step reads the
// disc's angle, replaces the rotation in progress and turns towards lower z;
// the tweens run on the owner component. The stand-alone wheel and the
// balloon seller's window each hold one, set as their rotation differs.
class CompetitionWheelRotation {
public:
    // Callers pass this (anything below kStopAnywhereBelow) to stop wherever the disc is.
    static constexpr float kStopAnywhere = -1010.0f;
    static constexpr float kStopAnywhereBelow = -1000.0f;
    // A repeating turn lasts at least this long: a zero duration would start
    // its next turn inside the same frame for ever.
    static constexpr float kShortestTurn = 0.05f;

    struct Settings {
        engine::AnimationCurve easingStart = engine::AnimationCurve::Linear(0, 0, 1, 1);
        engine::AnimationCurve easing = engine::AnimationCurve::Linear(0, 0, 1, 1);
        engine::AnimationCurve easingFinish = engine::AnimationCurve::Linear(0, 0, 1, 1);
        float durationStepStart = 0.75f;
        float durationStep = 0.75f;
        float durationStepFinish = 0.75f;
        float duration = 0.75f;
        // The stop's end lies one to two whole turns below the disc (the
        // balloon seller's window) instead of at most one.
        bool stopAtLeastOneTurn = false;
    };

    CompetitionWheelRotation();

    void Bind(engine::Component* owner, engine::Ref<engine::RectTransform> disc);
    Settings& settings() { return m_State->settings; }
    // Runs on every frame of the idle turn.
    void SetIdleTick(std::function<void()> tick) { m_State->idleTick = std::move(tick); }

    void RotatingWheel();
    void StepRotatingWheelStart();
    void StepRotatingWheel();
    void StepRotatingWheelStop(float angle);
    void RotatingWheelEnd();
    // Stops whatever turns, the disc where it is.
    void Stop();

    bool isWaitWheelAnimationFinish() const { return m_State->waitFinish; }
    bool isTurning() const;
    // The disc's angle now, z in [0, 360).
    float CurrentAngle() const;
    // The end angle and the duration a stop at `angle` takes from z.
    static void StopPlan(const Settings& settings, float z, float angle, float& end, float& duration);

private:
    enum class Step { Idle, Start, Turn, Stop };
    struct State {
        Settings settings;
        engine::Ref<engine::Component> owner;
        engine::Ref<engine::RectTransform> disc;
        engine::RoutineHandle rotation;
        std::function<void()> idleTick;
        bool waitFinish = false;
        // Counts the steps started, so a stale follow-up does nothing.
        unsigned serial = 0;
    };
    static void Run(const std::shared_ptr<State>& state, Step step, float angle = 0.0f);
    static void StopRotation(State& state);

    std::shared_ptr<State> m_State;
};
