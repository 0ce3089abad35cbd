#pragma once

#include <optional>
#include <string>

// The local copy's storage counts (local answer server); answers neutrally
// until built.
class LocalPlayerInventory {
public:
    // Adds count (may be negative) to an item's amount; the new amount.
    static int change(const std::string& id, int count);
    // The held count of an item, none when not held.
    static std::optional<int> ItemCount(const std::string& id);
};
