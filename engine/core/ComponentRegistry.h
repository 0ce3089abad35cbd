#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Every live component of every loaded scene, in the order they were added:
// the frame loop's update list. Within a frame the list only grows at the end
// and a removal only leaves a hole (compacted at the end-of-frame flush), so a
// pass that walks the first Size() entries it saw at its start walks a stable
// snapshot without copying it: components added during the pass are not
// reached, removed ones read as null.
class ComponentRegistry {
public:
    static std::size_t Add(Component* component);
    static void Remove(std::size_t index);
    static std::size_t Size();
    // Null for a hole.
    static Component* At(std::size_t index);
    // Closes the holes. Never during a pass.
    static void Compact();

    static void ResetStaticParams();
};

}  // namespace engine
