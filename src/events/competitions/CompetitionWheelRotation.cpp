#include "src/events/competitions/CompetitionWheelRotation.h"

#include <cmath>

#include "engine/core/RoutineScheduler.h"
#include "engine/ui/RectTransform.h"
#include "src/services/Tween.h"

namespace {

float Way(const CompetitionWheelRotation::Settings& settings) {
    return settings.direction < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

float CompetitionWheelRotation::NormalizedAngle(float angle) {
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    float r = std::fmod(angle, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // A tiny negative remainder plus 360 rounds to 360 itself.
    return r >= 360.0f ? 0.0f : r;
}

CompetitionWheelRotation::CompetitionWheelRotation() : m_State(std::make_shared<State>()) {}

void CompetitionWheelRotation::Bind(engine::Component* owner, engine::Ref<engine::RectTransform> disc) {
    m_State->owner = owner;
    m_State->disc = std::move(disc);
}

float CompetitionWheelRotation::CurrentAngle() const {
    const engine::RectTransform* disc = m_State->disc.Get();
    return disc != nullptr ? NormalizedAngle(disc->localEulerAngles().z) : 0.0f;
}

bool CompetitionWheelRotation::isTurning() const { return m_State->rotation.IsValid(); }

CompetitionWheelRotation::StopTurn CompetitionWheelRotation::StopPlan(const Settings& settings, float z,
                                                                      float angle) {
    const float way = Way(settings);
    StopTurn turn;
    turn.startAngle = z;
    if (!(angle >= kStopAnywhereBelow) || !std::isfinite(angle) || !std::isfinite(z)) {
        turn.endAngle = z - 360.0f * way;
        turn.travel = 360.0f;
        turn.time = settings.durationStepFinish;
        return turn;
    }
    // How far the run goes the settings' way: the remainder a
    // turn-at-a-time search would find, without its loop.
    const float travel = (settings.stopAtLeastOneTurn ? 360.0f : 0.0f) + NormalizedAngle(way * (z - angle));
    // The moved angle is then taken as the other one plus whole turns, so the
    // disc rests on the angle itself, not on a rounding next to it.
    if (way > 0.0f) {
        const float end = z - travel;
        turn.endAngle = angle - 360.0f * std::round((angle - end) / 360.0f);
        turn.travel = z - turn.endAngle;
    } else {
        const float start = angle - travel;
        turn.endAngle = angle;
        turn.startAngle = z - 360.0f * std::round((z - start) / 360.0f);
        turn.travel = angle - turn.startAngle;
    }
    turn.time = settings.durationStepFinish * turn.travel / 360.0f;
    return turn;
}

void CompetitionWheelRotation::StopPlan(const Settings& settings, float z, float angle, float& end,
                                        float& duration) {
    const StopTurn turn = StopPlan(settings, z, angle);
    end = turn.endAngle;
    duration = turn.time;
}

void CompetitionWheelRotation::StopRotation(State& state) {
    if (state.rotation.IsValid()) {
        if (engine::Component* owner = state.owner.Get()) {
            owner->StopRoutine(state.rotation);
        }
        state.rotation = {};
    }
}

void CompetitionWheelRotation::Run(const std::shared_ptr<State>& state, Step step, float angle) {
    engine::RectTransform* disc = state->disc.Get();
    engine::Component* owner = state->owner.Get();
    StopRotation(*state);
    // A stop replaced by another step is waited for no longer.
    state->waitFinish = false;
    if (disc == nullptr || owner == nullptr) {
        return;
    }
    const engine::Vector3 euler = disc->localEulerAngles();
    const float z = NormalizedAngle(euler.z);
    const Settings& s = state->settings;
    float start = z;
    float end = z - 360.0f * Way(s);
    float duration = 0.0f;
    const Tween::Easing* curve = &s.easing;
    Step next = step;
    std::function<void()> tick;
    switch (step) {
        case Step::Idle:
            duration = s.duration;
            tick = state->idleTick;
            break;
        case Step::Start:
            duration = s.durationStepStart;
            curve = &s.easingStart;
            next = Step::Turn;
            break;
        case Step::Turn:
            duration = s.durationStep;
            break;
        case Step::Stop: {
            const StopTurn turn = StopPlan(s, z, angle);
            start = turn.startAngle;
            end = turn.endAngle;
            duration = turn.time;
            curve = &s.easingFinish;
            state->waitFinish = true;
            break;
        }
    }
    if (!(duration >= kShortestTurn)) {
        duration = kShortestTurn;
    }
    const std::weak_ptr<State> weak = state;
    const unsigned serial = ++state->serial;
    auto followUp = [weak, step, next, serial] {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive || alive->serial != serial) {
            return;
        }
        // The tween calling this ends right after: forget it, do not stop it.
        alive->rotation = {};
        if (step == Step::Stop) {
            alive->waitFinish = false;
            return;
        }
        Run(alive, next);
    };
    // The disc sits at z in [0, 360) from the first frame on.
    disc->SetLocalEulerAngles({euler.x, euler.y, z});
    const engine::RoutineHandle started = owner->StartRoutine(
        Tween::Rotate(duration, state->disc, {euler.x, euler.y, start}, {euler.x, euler.y, end}, *curve,
                      std::move(followUp), 0.0f, {}, 0.0f, std::move(tick)));
    // A tween that ended within its start already ran its follow-up, which
    // may have started the next step.
    if (state->serial == serial && engine::RoutineScheduler::IsRunning(started)) {
        state->rotation = started;
    }
    if (!started.IsValid() && step == Step::Stop) {
        // Nothing runs the stop (the owner is switched off): it ends at once.
        disc->SetLocalEulerAngles({euler.x, euler.y, end});
        state->waitFinish = false;
    }
}

void CompetitionWheelRotation::RotatingWheel() { Run(m_State, Step::Idle); }
void CompetitionWheelRotation::StepRotatingWheelStart() { Run(m_State, Step::Start); }
void CompetitionWheelRotation::StepRotatingWheel() { Run(m_State, Step::Turn); }
void CompetitionWheelRotation::StepRotatingWheelStop(float angle) { Run(m_State, Step::Stop, angle); }

void CompetitionWheelRotation::RotatingWheelEnd() {
    m_State->waitFinish = false;
    StopRotation(*m_State);
}

void CompetitionWheelRotation::Stop() {
    StopRotation(*m_State);
    m_State->waitFinish = false;
}
