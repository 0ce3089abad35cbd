#pragma once

#include "engine/data/JSONNode.h"

// What an order on the board pays when the truck comes back.
struct LocalOrderDeskItemBonus {
    int coins = 0;
    int exp = 0;
    int bs_drop = 0;
    // The season event's drop points.
    int se_drop = 0;
    // The balloon seller's points.
    int marius_points = 0;

    // The bonus as the server writes it; a reader of an order bonus, when
    // the node holds both "coins" and "exp", else a zero bonus.
    static LocalOrderDeskItemBonus FromJSON(const engine::JSONNode& node);
    // "bs_drop", "bs_points" and "se_drop1" only when above 0, then "coins" and "exp".
    engine::JSONNode toJSON() const;
};
