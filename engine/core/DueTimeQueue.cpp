/*
 * Holds waiting components in one ordered set and puts them back on the update list once the clock
 * reaches their time. WakeAt files an entry and takes the component off the list; WakeDue, WakeNow
 * and OnSwitchedOff end the wait and put it back. The component keeps the key of its entry
 * (dueAt_, dueTicket_), which is how Drop finds it, and a zero ticket means it is not waiting.
 */
#include "engine/core/DueTimeQueue.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct WakeEntry {
    double due;
    std::uint64_t ticket;
    Component* component;
    bool operator<(const WakeEntry& other) const {
        // Without the ticket, two components due at the same time would compare equal and the set
        // would refuse the second.
        return due < other.due || (due == other.due && ticket < other.ticket);
    }
};

struct WakeState {
    std::set<WakeEntry> entries;
    std::uint64_t nextTicket = 0;
};

WakeState& Wakes() {
    // Never destroyed: components freed during static destruction still drop
    // their entries.
    static WakeState* state = new WakeState;
    return *state;
}

DueTimeQueue::ClockSource& WakeClock() {
    static DueTimeQueue::ClockSource clock = &Time::realtimeSinceStartup;
    return clock;
}

}  // namespace

void DueTimeQueue::WakeAt(Component* component, double due) {
    if (component == nullptr || component->IsDestroyed()) {
        return;
    }
    // NaN compares false with everything and would break the order of the set; minus infinity
    // sorts to the front instead.
    if (std::isnan(due)) {
        due = -std::numeric_limits<double>::infinity();
    }
    // Has to run before the key is overwritten: a component waiting for 12.0 with ticket 4 that
    // now asks for 8.0 still holds 12.0 and 4 here, which Drop needs to erase the old entry.
    Drop(component);
    WakeState& s = Wakes();
    component->dueTicket_ = ++s.nextTicket;
    component->dueAt_ = due;
    s.entries.insert(WakeEntry{due, component->dueTicket_, component});
    component->SetUpdateWanted(false);
}

void DueTimeQueue::WakeNow(Component* component) {
    if (component == nullptr) {
        return;
    }
    Drop(component);
    if (!component->IsDestroyed()) {
        component->SetUpdateWanted(true);
    }
}

void DueTimeQueue::Drop(Component* component) {
    if (component == nullptr || component->dueTicket_ == 0) {
        return;
    }
    Wakes().entries.erase(WakeEntry{component->dueAt_, component->dueTicket_, component});
    component->dueTicket_ = 0;
}

bool DueTimeQueue::IsWaiting(const Component* component) {
    return component != nullptr && component->dueTicket_ != 0;
}

std::size_t DueTimeQueue::Size() {
    return Wakes().entries.size();
}

void DueTimeQueue::SetClock(ClockSource clock) {
    WakeClock() = clock != nullptr ? clock : &Time::realtimeSinceStartup;
}

double DueTimeQueue::Now() {
    return WakeClock()();
}

void DueTimeQueue::WakeDue() {
    WakeState& s = Wakes();
    if (s.entries.empty()) {
        return;
    }
    const double now = Now();
    // Waking runs no component code, so nothing joins the list meanwhile.
    while (!s.entries.empty() && s.entries.begin()->due <= now) {
        Component* component = s.entries.begin()->component;
        s.entries.erase(s.entries.begin());
        component->dueTicket_ = 0;
        component->SetUpdateWanted(true);
    }
}

void DueTimeQueue::OnSwitchedOff(Component* component) {
    if (component->dueTicket_ == 0) {
        return;
    }
    Drop(component);
    component->SetUpdateWanted(true);
}

void DueTimeQueue::ResetStaticParams() {
    WakeState& s = Wakes();
    // A ticket left behind would make IsWaiting answer true for a component that has no entry.
    for (const WakeEntry& entry : s.entries) {
        entry.component->dueTicket_ = 0;
    }
    s.entries.clear();
}

}  // namespace engine
