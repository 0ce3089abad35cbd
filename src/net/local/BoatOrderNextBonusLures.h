#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// A lure the next sent ship brings, with its count.
struct BoatOrderNextBonusLures {
    std::string sname;
    int count = 0;

    engine::JSONNode toJSON() const {
        engine::JSONNode node = engine::JSONNode::Object();
        node.Add("sname", sname);
        node.Add("count", count);
        return node;
    }
};
