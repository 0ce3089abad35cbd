#pragma once

#include <functional>

class FishingSpotBehaviour;

// The unlock window of a fishing spot (outer map).
class UnlockFishingSpotUIBehaviour {
public:
    using UnlockAction = std::function<void(bool bought)>;

    // Reached before the subsystem is built; neutral answers until then.
    // Fills the window for the spot; the caller shows it.
    static void Set(FishingSpotBehaviour& spot, UnlockAction onUnlock);
};
