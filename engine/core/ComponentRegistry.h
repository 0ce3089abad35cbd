#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class ComponentList;

// Every live component of every loaded scene, in the order they were added.
// Within a frame the list only grows at the end and a removal only leaves a
// hole (closed at an end-of-frame flush once holes are a share of the list),
// so a pass that walks the first
// Size() entries it saw at its start walks a stable snapshot without copying
// it: components added during the pass are not reached, removed ones read as
// null.
//
// The frame loop's passes do not walk it: an idle frame must cost what the
// components that do something each frame cost, not what the scene holds.
// They walk the components due a Start (queued when one may run: awake,
// enabled, on an active object, not started) and the update lists (a
// component joins them when it starts and leaves the first time the empty
// Update or LateUpdate of Component runs for it, i.e. when it overrides none;
// a component may also leave and rejoin either list, keeping its place).
class ComponentRegistry {
public:
    static std::size_t Add(Component* component);
    static void Remove(std::size_t index);
    static std::size_t Size();
    // Null for a hole.
    static Component* At(std::size_t index);
    // Closes the holes once they are an eighth of the list or more (walks pass
    // over holes; fewer are not worth a walk of every component). Never
    // during a pass.
    static void Compact();

    // The frame's start pass: every queued component that may run gets its
    // Start, in the order added, including ones that become due during the
    // pass ahead of it; those added to their objects during the pass wait for
    // the next frame.
    static void RunStarts();
    static void QueueStart(Component* component);
    static void DropStart(Component* component);

    static ComponentList& Updates();
    static ComponentList& LateUpdates();

    // The frame's update stage: every component of the update list, in the
    // order added, including those that join during the stage ahead of the
    // place it has reached.
    static void RunUpdates();
    // A started component enters or leaves the update list (see
    // Component::SetUpdateWanted). Joining twice or leaving twice is nothing.
    static void JoinUpdates(Component* component);
    static void LeaveUpdates(Component* component);

    // The same for the late-update stage and its list (see
    // Component::SetLateUpdateWanted).
    static void RunLateUpdates();
    static void JoinLateUpdates(Component* component);
    static void LeaveLateUpdates(Component* component);
    // Whether this frame's late-update stage has already passed the place of
    // `component` (it ran, or would have run had it been in the list).
    static bool LateUpdatePassed(const Component& component);

    // Searches by type that found no live component of the type at all keep
    // that answer until one is added, so asking again for a manager a scene
    // does not hold costs a lookup, not a walk of every component. `matches`
    // tells whether a component is of the type (a derived one counts).
    using TypeMatch = bool (*)(const Component&);
    static bool IsKnownAbsent(std::type_index type);
    static void NoteAbsent(std::type_index type, TypeMatch matches);

    static void ResetStaticParams();

    // A stage's list and the state of its walk; kept in the registry's state.
    struct Pass;

private:
    static void Run(Pass& pass, void (Component::*call)());
    static void RunJoinedBefore(Pass& pass, void (Component::*call)(), std::uint64_t limit);
    static void Join(Pass& pass, Component* component, std::size_t& slot);
    static void Leave(Pass& pass, Component* component, std::size_t& slot);
};

}  // namespace engine
