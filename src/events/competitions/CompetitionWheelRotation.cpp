#include "src/events/competitions/CompetitionWheelRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RoutineScheduler.h"
#include "engine/ui/RectTransform.h"
#include "src/services/Tween.h"

CompetitionWheelRotation::CompetitionWheelRotation() : m_State(std::make_shared<State>()) {}

void CompetitionWheelRotation::Bind(engine::Component* owner, engine::Ref<engine::RectTransform> disc) {
    m_State->owner = owner;
    m_State->disc = std::move(disc);
}

float CompetitionWheelRotation::CurrentAngle() const {
    const engine::RectTransform* disc = m_State->disc.Get();
    if (disc == nullptr) {
        return 0.0f;
    }
    float z = std::fmod(disc->localEulerAngles().z, 360.0f);
    if (z < 0.0f) {
        z += 360.0f;
    }
    return z;
}

bool CompetitionWheelRotation::isTurning() const { return m_State->rotation.IsValid(); }

void CompetitionWheelRotation::StopPlan(const Settings& settings, float z, float angle, float& end, float& duration) {
    if (angle < kStopAnywhereBelow) {
        end = z - 360.0f;
        duration = settings.durationStepFinish;
        return;
    }
    end = angle;
    if (settings.stopAtLeastOneTurn) {
        while (end > z - 360.0f) {
            end -= 360.0f;
        }
        while (end < z - 720.0f) {
            end += 360.0f;
        }
    } else {
        while (end > z) {
            end -= 360.0f;
        }
    }
    duration = settings.durationStepFinish * (z - end) / 360.0f;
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
    if (disc == nullptr || owner == nullptr) {
        return;
    }
    const engine::Vector3 euler = disc->localEulerAngles();
    float z = std::fmod(euler.z, 360.0f);
    if (z < 0.0f) {
        z += 360.0f;
    }
    const Settings& s = state->settings;
    float end = z - 360.0f;
    float duration = 0.0f;
    const engine::AnimationCurve* curve = &s.easing;
    Step next = step;
    std::function<void()> tick;
    switch (step) {
        case Step::Idle:
            duration = std::max(s.duration, kShortestTurn);
            tick = state->idleTick;
            break;
        case Step::Start:
            duration = s.durationStepStart;
            curve = &s.easingStart;
            next = Step::Turn;
            break;
        case Step::Turn:
            duration = std::max(s.durationStep, kShortestTurn);
            break;
        case Step::Stop:
            StopPlan(s, z, angle, end, duration);
            curve = &s.easingFinish;
            state->waitFinish = true;
            break;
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
    const engine::RoutineHandle started =
        owner->StartRoutine(Tween::Rotate(duration, state->disc, {euler.x, euler.y, z}, {euler.x, euler.y, end},
                                          *curve, std::move(followUp), 0.0f, {}, 0.0f, std::move(tick)));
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
