#pragma once

#include <optional>

#include "src/core/Item.h"

// The window of another player's market stand (trade islands and market);
// answers neutrally until built.
class MarketStandPlayerUIBehaviour {
public:
    // The item of the window's order with that id, none without it.
    static std::optional<MainManager::Item> OrderItem(int order_id);
    // Closes the window, reopening the one it came from and releasing the
    // stand's live connection.
    static void Hide();
};
