#pragma once

#include <string>
#include <utility>

#include "engine/data/JSONNode.h"

// One walking visitor's offer as the local copy keeps it.
struct NeighborsOrder {
    NeighborsOrder() = default;
    NeighborsOrder(std::string _sname, int _amount, int _offer_cost, int _offer_exp, int _ts)
        : sname(std::move(_sname)), amount(_amount), offer_cost(_offer_cost), offer_exp(_offer_exp), ts(_ts) {}

    void setTimer(int _ts) { ts = _ts; }
    // {"sname", "amount", "offer_cost", "offer_exp", "ts"}
    engine::JSONNode toJSON() const;

    std::string sname;
    int amount = 0;
    // Coins the visitor pays, experience the player gains.
    int offer_cost = 0;
    int offer_exp = 0;
    int ts = 0;
};
