#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalDictionary.h"
#include "src/net/local/LocalOrderDeskItem.h"

// The local copy of the order board: the orders standing in the board's slots
// and the pool of orders that come next. Every server answer that carries the
// board overwrites it, so a local change lasts until the real answer arrives.
class LocalOrderDesk {
public:
    // The key of an order bonus's balloon seller points.
    static constexpr std::string_view BALLOON_SELLER_POINTS = "bs_points";

    // "slot_" and the slot number the requests carry (numbered from 1).
    static std::string SlotKey(const std::string& slot_id) { return "slot_" + slot_id; }

    // Merges an order-board node: "pool" (an array) replaces the pool;
    // "list" replaces every slot, so a slot it lacks is gone. Without
    // "list" the slots stay.
    void orderDeskDataUpdate(const engine::JSONNode& data);
    // Takes the pool's first order, its time set to `ts`. None from an
    // empty pool: the server alone knows what comes then, and an order
    // without lines standing in a slot would be a guess.
    std::optional<LocalOrderDeskItem> getNextOrder(int ts);
    // The next order, available from `ts`, replaces what stood under the
    // slot key. False, and nothing changed, when the pool is empty.
    bool placeNextOrder(const std::string& slotKey, int ts);

    // Not read or written by the local answers.
    std::string drop_material;
    // Slot key to the order standing there, in the order the server listed them.
    LocalDictionary<LocalOrderDeskItem> list;
    // The orders that come next, first one first.
    std::vector<LocalOrderDeskItem> pool;
};
