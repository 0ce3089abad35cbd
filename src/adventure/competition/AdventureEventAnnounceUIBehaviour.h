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
    // Shows the window for the island now.
    static void Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure, bool isFromGameStart);
};
