#pragma once

#include <string>

// One resource and its count, as a catalogue entry names it (an ingredient,
// a drop, a price line).
struct ShopItemDropResourceNameCount {
    std::string name;
    int count = 0;
};
