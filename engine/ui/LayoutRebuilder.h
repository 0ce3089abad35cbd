#pragma once

namespace engine {

class Component;
class RectTransform;

// Runs the layout controllers of a tree: the horizontal pass over every
// object (parents first), then the vertical pass.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // True when no active layout controller sits above the component's object
    // and it is the first one on its object: the one that rebuilds the tree
    // each frame.
    static bool IsOutermostController(const Component& controller);
};

}  // namespace engine
