/*
 * Runs a boat's sail as a routine on an owning component and switches between the boat pictures.
 * Start ends the earlier sail, sets the moving flag and launches the routine; Sail then advances
 * the progress once per frame, hands the eased value to step and calls arrive at the end.
 */
#include "src/coop/event/CoopEventDerbyBoatSail.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"

namespace coop_event {

void DerbyBoatSail::Start(engine::Component& owner, engine::Routine move, const std::function<void()>& arrive) {
    Stop(owner);
    m_Moving = true;
    engine::RoutineHandle handle = owner.StartRoutine(std::move(move));
    // A move that ended in its first step has already cleared the flag.
    if (m_Moving) {
        m_Move = handle;
    }
    // If the routine could not be started, the boat arrives at once instead of staying marked as
    // moving.
    if (!handle.IsValid() && m_Moving) {
        arrive();
    }
}

void DerbyBoatSail::Stop(engine::Component& owner) {
    if (m_Move.IsValid()) {
        owner.StopRoutine(m_Move);
    }
    m_Move = {};
    m_Moving = false;
}

// Both times are references read anew each frame, so their owner must outlive the routine.
engine::Routine DerbyBoatSail::Sail(float& animatedTime, const float& animationTime,
                                    const engine::AnimationCurve& easing, const Step& step,
                                    const std::function<void()>& arrive) {
    animatedTime = 0;
    for (;;) {
        if (animationTime <= 0.0f) {
            animatedTime = 1.0f;
        } else {
            const float dt = std::max(static_cast<float>(engine::Time::deltaTime()), 0.0f);
            // A frame of 0.5 seconds in a sail of 2 adds 0.25; the cap makes the last step land on
            // 1.
            animatedTime = std::min(animatedTime + dt / animationTime, 1.0f);
        }
        // A curve without keys means even motion.
        float e = easing.length() == 0 ? animatedTime : easing.Evaluate(animatedTime);
        e = std::clamp(e, 0.0f, 1.0f);
        step(e);
        if (animatedTime >= 1.0f) {
            // The arrival stops no routine: this one is ending.
            m_Move = {};
            arrive();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Numbers count from 1, so 0 hides all boats.
void ShowBoat(const DerbyBoats& boats, int number) {
    for (int k = 1; k <= static_cast<int>(boats.size()); ++k) {
        if (engine::Image* boat = boats[static_cast<std::size_t>(k - 1)].Get()) {
            boat->gameObject().SetActive(k == number);
        }
    }
}

int ShownBoat(const DerbyBoats& boats) {
    for (int k = 1; k <= static_cast<int>(boats.size()); ++k) {
        const engine::Image* boat = boats[static_cast<std::size_t>(k - 1)].Get();
        if (boat != nullptr && boat->gameObject().activeSelf()) {
            return k;
        }
    }
    return 0;
}

}  // namespace coop_event
