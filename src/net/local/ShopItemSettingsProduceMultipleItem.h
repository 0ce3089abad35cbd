#pragma once

#include <string>

// One product of an automatic building's several products and how many it makes.
struct ShopItemSettingsProduceMultipleItem {
    std::string sname;
    int count = 0;
};
