/*
 * Converts an order's bonus between JSON and the record, whose field names differ from the keys:
 * "se_drop1" fills se_drop and "bs_points" fills marius_points.
 */
#include "src/net/local/LocalOrderDeskItemBonus.h"

#include "src/net/local/LocalOrderDesk.h"
#include "src/services/JSONUtilities.h"

LocalOrderDeskItemBonus LocalOrderDeskItemBonus::FromJSON(const engine::JSONNode& node) {
    LocalOrderDeskItemBonus bonus;
    // Both keys or nothing: {"coins": 10} without "exp" gives a bonus of 0 coins.
    if (!node.IsObject() || !node.HasKey("coins") || !node.HasKey("exp")) {
        return bonus;
    }
    bonus.coins = JSONUtilities::GetIntFromJson(node, "coins", 0);
    bonus.exp = JSONUtilities::GetIntFromJson(node, "exp", 0);
    bonus.se_drop = JSONUtilities::GetIntFromJson(node, "se_drop1", 0);
    bonus.marius_points = JSONUtilities::GetIntFromJson(node, LocalOrderDesk::BALLOON_SELLER_POINTS, 0);
    return bonus;
}

engine::JSONNode LocalOrderDeskItemBonus::toJSON() const {
    engine::JSONNode node = engine::JSONNode::Object();
    // Optional amounts of 0 are left out; coins and exp are written even at 0, since FromJSON
    // needs both keys.
    if (bs_drop > 0) {
        node.Add("bs_drop", bs_drop);
    }
    if (marius_points > 0) {
        node.Add(LocalOrderDesk::BALLOON_SELLER_POINTS, marius_points);
    }
    if (se_drop > 0) {
        node.Add("se_drop1", se_drop);
    }
    node.Add("coins", coins);
    node.Add("exp", exp);
    return node;
}
