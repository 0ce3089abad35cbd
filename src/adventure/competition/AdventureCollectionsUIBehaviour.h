#pragma once

namespace Adventures {
class AdventureUIBaseWindow;
}  // namespace Adventures

// The adventure collections window (farm-side adventure windows); answers neutrally until that subsystem is built.
class AdventureCollectionsUIBehaviour {
public:
    static void BindFlyingText();
    // Prepare the window in the adventure scene; the island's start-up calls both.
    static void PreInitialize(Adventures::AdventureUIBaseWindow* baseWindow);
    static void Initialize(Adventures::AdventureUIBaseWindow* baseWindow);
};
