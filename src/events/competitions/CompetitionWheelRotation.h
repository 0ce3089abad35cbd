#pragma once

#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "src/services/Tween.h"

namespace engine {
class RectTransform;
}  // namespace engine

// The turning of a prize wheel's disc: the endless idle turn, the spin's
// start and its endless turns, the stop and the end. Each step reads the
// disc's angle, replaces the rotation in progress and turns the settings'
// way; the tweens run on the owner component. The stand-alone wheel, the
// balloon seller's window and the fortune wheel each hold one, set as their
// rotation differs.
class CompetitionWheelRotation {
public:
    // Callers pass this (anything below kStopAnywhereBelow) to stop wherever the disc is.
    static constexpr float kStopAnywhere = -1010.0f;
    static constexpr float kStopAnywhereBelow = -1000.0f;
    // A turn lasts at least this long: a repeating one of no time would start
    // its next turn inside the same frame for ever.
    static constexpr float kShortestTurn = 0.05f;

    struct Settings {
        Tween::Easing easingStart = engine::AnimationCurve::Linear(0, 0, 1, 1);
        Tween::Easing easing = engine::AnimationCurve::Linear(0, 0, 1, 1);
        Tween::Easing easingFinish = engine::AnimationCurve::Linear(0, 0, 1, 1);
        float durationStepStart = 0.75f;
        float durationStep = 0.75f;
        float durationStepFinish = 0.75f;
        float duration = 0.75f;
        // The stop runs one to two whole turns (the balloon seller's window,
        // the fortune wheel) instead of at most one.
        bool stopAtLeastOneTurn = false;
        // The way the disc turns, by its sign: positive towards lower z
        // (clockwise on screen), negative towards higher z.
        float direction = 1.0f;
    };

    // A stop from z: the tween runs from startAngle to endAngle, `travel`
    // degrees the settings' way, in `time` seconds.
    struct StopTurn {
        float startAngle = 0.0f;
        float endAngle = 0.0f;
        float travel = 0.0f;
        float time = 0.0f;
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

    // Live views for hosts that show these as their own fields.
    const bool& isWaitWheelAnimationFinish() const { return m_State->waitFinish; }
    const engine::RoutineHandle& turnInProgress() const { return m_State->rotation; }
    bool isTurning() const;
    // The disc's angle now, z in [0, 360).
    float CurrentAngle() const;
    // The angle in [0, 360), 0 for one that is not finite: turn after turn
    // never drifts towards large numbers.
    static float NormalizedAngle(float angle);
    // The stop at `angle` from z: at most one turn, or one to two with
    // stopAtLeastOneTurn; an angle below kStopAnywhereBelow, or one that is
    // not finite, is one more whole turn.
    static StopTurn StopPlan(const Settings& settings, float z, float angle);
    // Its end angle and duration.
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
