#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// One line of an order on the board: how many of which goods.
struct LocalOrderDeskItemListItem {
    std::string sname;
    int amount = 0;

    // {"sname", "amount"}
    engine::JSONNode toJSON() const {
        engine::JSONNode node = engine::JSONNode::Object();
        node.Add("sname", sname);
        node.Add("amount", amount);
        return node;
    }
};
