#pragma once

#include <string>
#include <utility>

#include "engine/data/JSONNode.h"

// One slot of the ship's order, or the ship's bonus entry (the one with pet
// tokens), as the local copy keeps it.
struct BoatOrderItem {
    BoatOrderItem() = default;
    BoatOrderItem(std::string _sname, int _amount, int _fhelp, int _coins, int _exp, int _pet_token)
        : sname(std::move(_sname)), amount(_amount), fhelp(_fhelp), coins(_coins), exp(_exp), xp(_exp),
          pet_token(_pet_token) {}

    void completeSubOrder() { complete = 1; }
    // The bonus entry as {"xp", "pet_token"}; a slot as {"sname", "amount", "fhelp", "coins", "complete"}.
    engine::JSONNode toJSON() const;

    std::string sname;
    int amount = 0;
    int fhelp = 0;
    int coins = 0;
    int exp = 0;
    int xp = 0;
    int complete = 0;
    int pet_token = 0;
};
