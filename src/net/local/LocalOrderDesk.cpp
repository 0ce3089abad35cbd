/*
 * Fills the board's slots and pool from server nodes and, between answers, moves orders from the
 * pool into slots. placeNextOrder draws the front order through getNextOrder and stores it under a
 * slot key, so an order that is placed has left the pool.
 */
#include "src/net/local/LocalOrderDesk.h"

#include <utility>

void LocalOrderDesk::orderDeskDataUpdate(const engine::JSONNode& data) {
    // A missing pool, or one that is not an array, leaves the held orders waiting.
    const engine::JSONNode poolNode = data["pool"];
    if (poolNode.IsArray()) {
        pool.clear();
        for (const auto& [unused, order] : poolNode.Children()) {
            pool.push_back(LocalOrderDeskItem::FromJSON(order, false));
        }
    }
    if (data.HasKey("list")) {
        list.clear();
        // An empty list may come as an array: no slot stands then.
        for (const auto& [key, order] : data["list"].Children()) {
            if (!key.empty()) {
                list.Set(key, LocalOrderDeskItem::FromJSON(order, true));
            }
        }
    }
}

std::optional<LocalOrderDeskItem> LocalOrderDesk::getNextOrder(int ts) {
    if (pool.empty()) {
        return std::nullopt;
    }
    LocalOrderDeskItem next = std::move(pool.front());
    // The front was moved from above, so its emptied record must go.
    pool.erase(pool.begin());
    next.setTimer(ts);
    return next;
}

bool LocalOrderDesk::placeNextOrder(const std::string& slotKey, int ts) {
    std::optional<LocalOrderDeskItem> next = getNextOrder(ts);
    if (!next) {
        return false;
    }
    list.Set(slotKey, std::move(*next));
    return true;
}
