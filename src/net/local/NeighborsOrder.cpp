/*
 * Writes an offer out as a JSON object, each field under its own name.
 */
#include "src/net/local/NeighborsOrder.h"

engine::JSONNode NeighborsOrder::toJSON() const {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("sname", sname);
    node.Add("amount", amount);
    node.Add("offer_cost", offer_cost);
    node.Add("offer_exp", offer_exp);
    node.Add("ts", ts);
    return node;
}
