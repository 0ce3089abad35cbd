#pragma once

#include <string_view>

namespace Adventures {
class AdventurePickUI;
}  // namespace Adventures

// The adventure pick window (farm-side adventure windows); answers neutrally until that subsystem is built.
class PickAdventureUIBehaviour {
public:
    static void Bind(bool (*checkTravel)(std::string_view), bool (*travel)(std::string_view));
    static bool isActive();
    // Opens the adventure selection; reached before the window is built.
    static void Show();
    // The window's adventure list; none until the window is built.
    static Adventures::AdventurePickUI* adventurePickUI();
};
