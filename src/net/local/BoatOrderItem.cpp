/*
 * Writes the entry in one of two shapes, chosen by pet_token alone: above zero, the goods fields
 * are left out altogether.
 */
#include "src/net/local/BoatOrderItem.h"

engine::JSONNode BoatOrderItem::toJSON() const {
    engine::JSONNode node = engine::JSONNode::Object();
    if (pet_token > 0) {
        node.Add("xp", xp);
        node.Add("pet_token", pet_token);
        return node;
    }
    node.Add("sname", sname);
    node.Add("amount", amount);
    node.Add("fhelp", fhelp);
    node.Add("coins", coins);
    node.Add("complete", complete);
    return node;
}
