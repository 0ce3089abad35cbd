#pragma once

#include <memory>
#include "src/features/trade/NewspaperUIBehaviour.h"
#include <optional>

#include "src/core/Item.h"
#include "src/features/trade/MarketStandBehaviour.h"

// The window of another player's market stand (trade islands and market);
// answers neutrally until built.
class MarketStandPlayerUIBehaviour {
public:
    // The item of the window's order with that id, none without it.
    static std::optional<MainManager::Item> OrderItem(int order_id);
    // Closes the window, reopening the one it came from and releasing the
    // stand's live connection.
    static void Hide();
    // Binds the stand of a newspaper entry (none: no stand) to the window.
    static void data(std::shared_ptr<const NewspaperUIBehaviour::Data> entry);
    // The window was opened from the newspaper (its back button returns there).
    static void fromNewspaper(bool value);
    // A live message for another owner's stand, which the window may show.
    static void OnGetSocketMessage(const MarketStandBehaviour::SocketMessage& message);
};
