#pragma once

#include <map>
#include <vector>

#include "src/core/Item.h"

// The sanctuary keeper's orders (sanctuary); only the orders the requests
// read exist until built.
class SanctuaryOrdersManager {
public:
    class Order {
    public:
        std::vector<MainManager::Item> items;
        int coins = 0;
        int xp = 0;
    };

    // By order id.
    static inline std::map<int, Order> orders;

    static void ResetStaticParams() { orders.clear(); }
};
