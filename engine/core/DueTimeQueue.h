#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Component;

// Components waiting for a moment of the game clock, in one list ordered by
// due time, then by the order they asked. A component with nothing to do
// until a known second (a crop ripening, a product finishing) asks to be woken
// then and leaves the update list, so while it waits it costs a frame nothing
// and the frame's cost does not grow with the number of waiting objects.
//
// Every frame, after the start pass and before the update stage, every entry
// whose time has come wakes its component: it rejoins the update list at the
// place it always had (SetUpdateWanted(true)), so its Update runs in that very
// frame, in the order components were added, as it would have while polling
// the clock. A clock that jumped (real time moved while paused or between
// frames, the game clock re-based) wakes everything now due in one frame.
//
// A component asking again replaces its entry. Destroying a component drops
// its entry; so does switching it off (disabled, or its object leaving the
// active hierarchy), and then it goes back on the update list, to look at the
// clock itself once it runs again.
//
// The clock is read live (real time keeps moving during a frame), so a
// component that compares with it in its Update asks a little before its
// moment (kEarly) and, woken too soon, simply asks again: a wake is a hint to
// look, the component's own check decides.
class DueTimeQueue {
public:
    using ClockSource = double (*)();

    // Seconds before its moment a component asks to be woken when it reads
    // the clock itself once woken: a few frames, more than an update stage
    // takes.
    static constexpr double kEarly = 0.05;

    // Wakes `component` at the first frame whose clock is at `due` or later;
    // it leaves the update list now. A NaN time is taken as now. Nothing for
    // a destroyed component.
    static void WakeAt(Component* component, double due);
    // Wakes it now: its entry goes and it rejoins the update list (updated in
    // this frame when asked during the update stage before its place).
    static void WakeNow(Component* component);
    // Forgets its entry; the update list is left as it is.
    static void Drop(Component* component);

    static bool IsWaiting(const Component* component);
    static std::size_t Size();

    // The clock the due times are read on; the engine's real time until the
    // game installs its own. Kept across resets: it belongs to the program.
    static void SetClock(ClockSource clock);
    static double Now();

    // Called by Application before the update stage: wakes every entry due.
    static void WakeDue();

    static void ResetStaticParams();

private:
    friend class Component;
    // A component switched off: its entry goes and it wants updates again.
    static void OnSwitchedOff(Component* component);
};

}  // namespace engine
