#pragma once

// The adventure collections window (farm-side adventure windows); answers neutrally until that subsystem is built.
class AdventureCollectionsUIBehaviour {
public:
    static void BindFlyingText();
};
