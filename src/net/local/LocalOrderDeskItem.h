#pragma once

#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalOrderDeskItemBonus.h"
#include "src/net/local/LocalOrderDeskItemListItem.h"

// One order of the board, standing in a slot or waiting in the pool. A value
// record: a change counts once the changed copy is stored back.
struct LocalOrderDeskItem {
    // The goods asked for; null for an order without lines. Shared by the
    // copies of the record, as the lines never change once read.
    std::shared_ptr<const std::vector<LocalOrderDeskItemListItem>> list;
    LocalOrderDeskItemBonus bonus;
    // The character who gives the order.
    int hero = 0;
    // The goods are delivered; the bonus is paid when the truck comes back.
    bool complete = false;
    // Server seconds from which the order may be served; 0 at once.
    int ts = 0;

    // An order as the server writes it. Only a slot's order may arrive
    // complete: the pool's orders are read with `slot` false.
    static LocalOrderDeskItem FromJSON(const engine::JSONNode& node, bool slot);

    void setCompleted(bool value) { complete = value; }
    void setTimer(int _ts) { ts = _ts; }
    void resetTimer() { ts = 0; }
    // Waiting for its time to come at `now`.
    bool IsWaiting(int now) const { return ts > now; }

    // {"ts", "complete", "hero", "bonus", "list"}; "list" empty without lines.
    engine::JSONNode toJSON() const;
};
