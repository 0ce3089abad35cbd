#pragma once

#include <array>
#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Image.h"

namespace coop_event {

// A race boat's move to new points, as a lane and a kite sail it alike: one
// move at a time, stepped each frame over the time it was given, eased, and
// ended by the boat's own arrival. The owner keeps what the boat stands on
// (its points, its place on the track) and says how to step it and how it
// arrives; this keeps the routine and whether it runs.
class DerbyBoatSail {
public:
    // Puts the boat at an eased share of its move, 0 at its start and 1 at its end.
    using Step = std::function<void(float eased)>;

    bool moving() const { return m_Moving; }

    // Starts `move` (a routine of the owner's that awaits Sail), stopping any
    // move before it. `arrive` puts the boat at its end; it runs here when the
    // owner cannot run routines now (a hidden one), so a boat never waits
    // halfway for a move that will not come.
    void Start(engine::Component& owner, engine::Routine move, const std::function<void()>& arrive);
    // Stops a running move where the boat stands.
    void Stop(engine::Component& owner);
    // The engine stopped the move with its hidden owner.
    void Forget() {
        m_Move = {};
        m_Moving = false;
    }

    // The frames of a move: `animatedTime`, the share of `animationTime`
    // sailed, goes from 0 to 1, and each frame's `step` puts the boat by the
    // eased share. A move given no time ends at once, as an empty one does,
    // rather than counting away from its end. At the end `arrive` runs.
    // Awaited by the owner's move, which keeps `step` and `arrive` as its own
    // locals for as long as the sail runs.
    engine::Routine Sail(float& animatedTime, const float& animationTime, const engine::AnimationCurve& easing,
                         const Step& step, const std::function<void()>& arrive);

private:
    engine::RoutineHandle m_Move;
    bool m_Moving = false;
};

// A lane's or a kite's eight boat looks, boat_1 ... boat_8.
using DerbyBoats = std::array<engine::Ref<engine::Image>, 8>;

// Shows boat `number` (from 1) alone; none for a number outside them.
void ShowBoat(const DerbyBoats& boats, int number);
// The boat number shown, 0 when none.
int ShownBoat(const DerbyBoats& boats);

}  // namespace coop_event
