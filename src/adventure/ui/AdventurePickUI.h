#pragma once

#include <string_view>

#include "engine/data/JSONNode.h"

namespace engine {
class GameObject;
}  // namespace engine

class PickAdventureUIBehaviour;

namespace Adventures {

// The island rows of the farm's pick window, as the tutorials point at them.
class AdventurePickUI {
public:
    // The island's row, the list scrolled to show it; none without the row.
    engine::GameObject* GetElementByIdAndScroll(std::string_view id);
    // The first island's row when it is shown; none otherwise.
    engine::GameObject* GetFirstElement();
    // The pick map's values from the adventure meta's "settings".
    static void InitStaticParams(const engine::JSONNode& settings);

    // The window that holds the rows.
    PickAdventureUIBehaviour* owner = nullptr;
};

}  // namespace Adventures
