#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <limits>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/DueTimeQueue.h"
#include "engine/core/Time.h"

namespace engine {

// One of the frame's stages that walk a list in the order components were
// added. While it runs: the order-added of the component it reached last,
// and those that joined ahead of it, which the walk merges in (their entries
// sit past the walk's snapshot).
struct ComponentRegistry::Pass {
    ComponentList list;
    bool running = false;
    std::uint64_t cursor = 0;
    std::map<std::uint64_t, Component*> joinedAhead;
    // The frame the stage last began in (0: never).
    std::int64_t frame = 0;
};

namespace {
struct RegistryState {
    std::vector<Component*> list;
    std::size_t holes = 0;
    // By the order added, so starts keep it. Components mostly queue in
    // that order, so a start queued is an append and one run a walk, not a
    // tree node made and freed each; a start dropped leaves a null until
    // the run's end.
    std::vector<std::pair<std::uint64_t, Component*>> pendingStarts;
    ComponentRegistry::Pass updates;
    ComponentRegistry::Pass lateUpdates;
    std::uint64_t nextSerial = 1;
    // Types no live component is of, with how to recognise one.
    std::unordered_map<std::type_index, ComponentRegistry::TypeMatch> absent;
    // Exact types of components added since the last entry of `absent`
    // that are none of its types: adding more of them checks nothing.
    std::unordered_set<std::type_index> unrelated;
};
RegistryState& Registry() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static RegistryState* state = new RegistryState;
    return *state;
}
}  // namespace

std::size_t ComponentRegistry::Add(Component* component) {
    component->serial_ = Registry().nextSerial++;
    Registry().list.push_back(component);
    if (!Registry().absent.empty()) {
        const std::type_index exact(typeid(*component));
        if (!Registry().unrelated.contains(exact)) {
            const std::size_t before = Registry().absent.size();
            std::erase_if(Registry().absent, [component](const auto& entry) { return entry.second(*component); });
            if (Registry().absent.size() == before) {
                Registry().unrelated.insert(exact);
            }
        }
    }
    return Registry().list.size() - 1;
}

bool ComponentRegistry::IsKnownAbsent(std::type_index type) {
    return Registry().absent.contains(type);
}

void ComponentRegistry::NoteAbsent(std::type_index type, TypeMatch matches) {
    if (Registry().absent.emplace(type, matches).second) {
        // A type seen as unrelated may be of the new one.
        Registry().unrelated.clear();
    }
}

void ComponentRegistry::Remove(std::size_t index) {
    if (index < Registry().list.size() && Registry().list[index] != nullptr) {
        Registry().list[index] = nullptr;
        ++Registry().holes;
    }
}

std::size_t ComponentRegistry::Size() {
    return Registry().list.size();
}

Component* ComponentRegistry::At(std::size_t index) {
    return index < Registry().list.size() ? Registry().list[index] : nullptr;
}

void ComponentRegistry::Compact() {
    // Closing the holes walks every live component; a frame in which a few
    // leave (a flying icon landing) would pay for the whole scene. Holes are
    // passed over by every walk, so they wait until they are an eighth of
    // the list: the walks' extra cost stays within that share.
    if (Registry().holes == 0 || Registry().holes * 8 < Registry().list.size()) {
        return;
    }
    auto& list = Registry().list;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != nullptr) {
            list[i]->registryIndex_ = out;
            list[out++] = list[i];
        }
    }
    list.resize(out);
    Registry().holes = 0;
}

namespace {

using PendingStart = std::pair<std::uint64_t, Component*>;

std::vector<PendingStart>::iterator FirstPendingFrom(std::vector<PendingStart>& pending, std::uint64_t serial) {
    return std::lower_bound(pending.begin(), pending.end(), serial,
                            [](const PendingStart& entry, std::uint64_t key) { return entry.first < key; });
}

}  // namespace

void ComponentRegistry::RunStarts() {
    auto& pending = Registry().pendingStarts;
    const std::uint64_t limit = Registry().nextSerial;
    // A start may queue others (behind the cursor: they wait for the next
    // run) or drop them, so each step finds its place again by serial.
    std::uint64_t cursor = 0;
    while (true) {
        auto it = FirstPendingFrom(pending, cursor);
        while (it != pending.end() && it->second == nullptr) {
            ++it;
        }
        if (it == pending.end() || it->first >= limit) {
            break;
        }
        Component* c = std::exchange(it->second, nullptr);
        cursor = it->first + 1;
        c->startQueued_ = false;
        // One no longer due (disabled, switched off, destroyed) is queued
        // again when it may run again.
        c->RunStart();
    }
    std::erase_if(pending, [](const PendingStart& entry) { return entry.second == nullptr; });
}

void ComponentRegistry::QueueStart(Component* component) {
    if (component->startQueued_ || component->started_ || component->serial_ == 0) {
        return;
    }
    component->startQueued_ = true;
    auto& pending = Registry().pendingStarts;
    if (pending.empty() || pending.back().first < component->serial_) {
        pending.emplace_back(component->serial_, component);
        return;
    }
    auto it = FirstPendingFrom(pending, component->serial_);
    if (it != pending.end() && it->first == component->serial_) {
        it->second = component;  // dropped earlier in this run
    } else {
        pending.emplace(it, component->serial_, component);
    }
}

void ComponentRegistry::DropStart(Component* component) {
    if (!component->startQueued_) {
        return;
    }
    component->startQueued_ = false;
    auto& pending = Registry().pendingStarts;
    auto it = FirstPendingFrom(pending, component->serial_);
    if (it != pending.end() && it->first == component->serial_ && it->second == component) {
        it->second = nullptr;
    }
}

ComponentList& ComponentRegistry::Updates() {
    return Registry().updates.list;
}

ComponentList& ComponentRegistry::LateUpdates() {
    return Registry().lateUpdates.list;
}

// Runs the components that joined ahead of the walk, up to (not including)
// the order-added `limit`.
void ComponentRegistry::RunJoinedBefore(Pass& pass, void (Component::*call)(), std::uint64_t limit) {
    auto& ahead = pass.joinedAhead;
    while (!ahead.empty() && ahead.begin()->first < limit) {
        Component* c = ahead.begin()->second;
        ahead.erase(ahead.begin());
        pass.cursor = c->serial_;
        (c->*call)();
    }
}

void ComponentRegistry::Run(Pass& pass, void (Component::*call)()) {
    ComponentList& list = pass.list;
    // No walk of the list is under way: Compact puts it in the order added,
    // and from here it only grows at the end, so the first n entries are a
    // stable snapshot. Holes keep their place and are passed over, so they
    // are closed only once they are half the list: a frame where a few
    // components leave costs what they cost, not what the list holds.
    if (list.OutOfOrder() || list.Holes() * 2 > list.Size()) {
        list.Compact();
    }
    const std::size_t n = list.Size();
    pass.running = true;
    pass.cursor = 0;
    pass.frame = Time::frameCount();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.At(i);
        if (c == nullptr) {
            continue;
        }
        if (!pass.joinedAhead.empty()) {
            RunJoinedBefore(pass, call, c->serial_);
            // One that ran meanwhile may have taken this one out.
            if (list.At(i) != c) {
                continue;
            }
        }
        pass.cursor = c->serial_;
        (c->*call)();
    }
    RunJoinedBefore(pass, call, std::numeric_limits<std::uint64_t>::max());
    pass.running = false;
}

void ComponentRegistry::Join(Pass& pass, Component* component, std::size_t& slot) {
    if (slot != ComponentList::kNoSlot && pass.list.At(slot) == component) {
        return;
    }
    pass.list.Add(component, slot);
    if (pass.running && component->serial_ > pass.cursor) {
        pass.joinedAhead.emplace(component->serial_, component);
    }
}

void ComponentRegistry::Leave(Pass& pass, Component* component, std::size_t& slot) {
    pass.list.Remove(component, slot);
    if (!pass.joinedAhead.empty()) {
        auto it = pass.joinedAhead.find(component->serial_);
        if (it != pass.joinedAhead.end() && it->second == component) {
            pass.joinedAhead.erase(it);
        }
    }
}

void ComponentRegistry::RunUpdates() {
    Run(Registry().updates, &Component::RunUpdate);
}

void ComponentRegistry::JoinUpdates(Component* component) {
    Join(Registry().updates, component, component->updateSlot_);
}

void ComponentRegistry::LeaveUpdates(Component* component) {
    Leave(Registry().updates, component, component->updateSlot_);
}

void ComponentRegistry::RunLateUpdates() {
    Run(Registry().lateUpdates, &Component::RunLateUpdate);
}

void ComponentRegistry::JoinLateUpdates(Component* component) {
    Join(Registry().lateUpdates, component, component->lateUpdateSlot_);
}

void ComponentRegistry::LeaveLateUpdates(Component* component) {
    Leave(Registry().lateUpdates, component, component->lateUpdateSlot_);
}

bool ComponentRegistry::LateUpdatePassed(const Component& component) {
    const Pass& pass = Registry().lateUpdates;
    if (pass.running) {
        return component.serial_ <= pass.cursor;
    }
    return pass.frame != 0 && pass.frame == Time::frameCount();
}

void ComponentRegistry::ResetStaticParams() {
    // Serials go on rising: a component that outlives the reset must not
    // share one with a new one.
    const std::uint64_t serial = Registry().nextSerial;
    DueTimeQueue::ResetStaticParams();
    Registry() = RegistryState{};
    Registry().nextSerial = serial;
}

}  // namespace engine
