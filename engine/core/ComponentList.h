#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Component;

// A list of some of the live components (those the frame loop updates, the
// renderers, the cameras) so a pass walks what it needs and not every
// component of every scene. Each member keeps its own slot, so adding and
// removing cost O(1) at any size. Like the registry of all components, a
// removal only leaves a hole and an addition goes at the end: a pass that
// walks the first Size() entries it saw at its start walks a stable snapshot.
// Compact() closes the holes and puts the entries back in the order their
// components were added to their objects (when entries came in out of that
// order); never during a pass over this list.
class ComponentList {
public:
    static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();

    // `slot` lives in the member and is kept up to date until Remove.
    void Add(Component* component, std::size_t& slot);
    void Remove(const Component* component, std::size_t& slot);
    std::size_t Size() const { return entries_.size(); }
    std::size_t Holes() const { return holes_; }
    // Whether an entry came in behind one added to its object later (a
    // component back in the list), so a walk in the order added needs Compact.
    bool OutOfOrder() const { return outOfOrder_; }
    // Null for a hole. A hole keeps its place in the order added.
    Component* At(std::size_t index) const { return index < entries_.size() ? entries_[index].component : nullptr; }
    void Compact();
    // Empties the list; every member's slot reads kNoSlot again. Never
    // during a pass over this list.
    void Clear();

private:
    struct Entry {
        Component* component;
        std::size_t* slot;
        std::uint64_t serial;
    };
    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    std::uint64_t latestSerial_ = 0;
    bool outOfOrder_ = false;
    // While out of order: the entries before this are in the order added
    // (holes included), only those after it may not be.
    std::size_t orderedEnd_ = 0;
};

}  // namespace engine
