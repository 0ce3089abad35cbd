/*
 * Writes the lures in their stored order; with no lures the "lures" array is still there, but
 * empty.
 */
#include "src/net/local/BoatOrderNextBonus.h"

engine::JSONNode BoatOrderNextBonus::toJSON() const {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("pet_tokens", pet_tokens);
    engine::JSONNode list = engine::JSONNode::Array();
    for (const BoatOrderNextBonusLures& lure : lures) {
        list.Add(lure.toJSON());
    }
    node.Add("lures", list);
    return node;
}
