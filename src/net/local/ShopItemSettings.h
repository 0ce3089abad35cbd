#pragma once

#include <string>
#include <vector>

#include "src/net/local/ShopItemSettingsProduceMultipleItem.h"

// What an automatic building makes and how often (a value record).
struct ShopItemSettings {
    // Seconds between two productions.
    int produce_time = 500;
    int product_count = 1;
    std::string produce_item = "ruby";
    std::vector<ShopItemSettingsProduceMultipleItem> produce_items{{"material_iron", 5}};
};
