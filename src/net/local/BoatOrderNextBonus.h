#pragma once

#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/BoatOrderNextBonusLures.h"

// The reward the next sent ship brings.
struct BoatOrderNextBonus {
    int pet_tokens = 0;
    std::vector<BoatOrderNextBonusLures> lures;

    // {"pet_tokens", "lures": [...]}
    engine::JSONNode toJSON() const;
};
