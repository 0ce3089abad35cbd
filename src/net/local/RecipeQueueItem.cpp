/*
 * Serialises a production slot; an empty one still gives both keys.
 */
#include "src/net/local/RecipeQueueItem.h"

engine::JSONNode RecipeQueueItem::toJSON() const {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("ts", ts);
    node.Add("sname", sname);
    return node;
}
