#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace Adventures {
class AdventureInfo;
}  // namespace Adventures

namespace Adventures::UIComponents {

// The island's completion window of a timed adventure whose time ran out
// while the player was on it: the bonus window with the timed title. Its
// close pays the leftovers and, after the island's wait, sails home.
class AdventureUICompleteEvent {
public:
    // Starts showing the window for the adventure (it waits while a scenario runs).
    static void Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure);
    static engine::Routine ShowWhenFree(std::shared_ptr<Adventures::AdventureInfo> adventure);
};

}  // namespace Adventures::UIComponents
