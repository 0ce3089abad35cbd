#pragma once

#include <memory>

namespace Adventures {
class AdventureInfo;
}  // namespace Adventures

namespace Adventures::UIComponents {

// The adventure scene's completion window of a timed adventure (adventure
// windows); answers neutrally until that subsystem is built.
class AdventureUICompleteEvent {
public:
    // Starts showing the window for the adventure (it waits while a scenario runs).
    static void Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure);
};

}  // namespace Adventures::UIComponents
