#pragma once

#include <memory>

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

// The farm's completion window of a timed adventure; neutral until built.
class AdventureEventCompleteUIBehaviour {
public:
    static void AddWindowToQueue(const std::shared_ptr<Adventures::AdventureInfo>& adventure);
    // Opens the window of a timed adventure that ended with items left;
    // ignoreOpenWindow: over a window already open (the pick window's).
    static void Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure, bool ignoreOpenWindow);
};
