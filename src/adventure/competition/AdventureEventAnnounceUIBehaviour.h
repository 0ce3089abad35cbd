#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace Adventures {
class AdventureInfo;
}  // namespace Adventures

// The farm's announcement of a timed adventure (farm-side adventure
// windows); answers neutrally until that window is built.
class AdventureEventAnnounceUIBehaviour {
public:
    // Shows the announcement once the farm is idle.
    static void Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure, bool isFromGameStart);
};

// The farm's completion window of a timed adventure that ended: the bonus
// window with the timed title over the farm; its close pays the leftovers
// ("AdventuresEvents/close_island") and brings the pick window back.
class AdventureEventCompleteUIBehaviour {
public:
    // How long the window waits at most for the adventure's backpack, in seconds.
    static constexpr double kInventoryWait = 30.0;
    // Waits for the adventure's backpack and a farm with no window open or queued.
    static void AddWindowToQueue(const std::shared_ptr<Adventures::AdventureInfo>& adventure);
    static engine::Routine WaitAndShow(std::shared_ptr<Adventures::AdventureInfo> adventure);
    // Opens the window of a timed adventure that ended with items left;
    // ignoreOpenWindow: over a window already open (the pick window's).
    // False when nothing opened (no pick window, or its bonus is up already).
    static bool Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure, bool ignoreOpenWindow);
};
