#pragma once

#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace Adventures {

// The adventure choice list of the farm's pick window; answers neutrally
// until the adventure windows are built.
class AdventurePickUI {
public:
    // The adventure's row, the list scrolled to show it; none without a list.
    engine::GameObject* GetElementByIdAndScroll(std::string_view id);
};

}  // namespace Adventures
