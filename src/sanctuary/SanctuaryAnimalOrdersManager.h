#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/core/Item.h"

// The sanctuary animals' orders (sanctuary); only the orders the requests
// read exist until built.
class SanctuaryAnimalOrdersManager {
public:
    class Order {
    public:
        std::vector<MainManager::Item> items;
        std::vector<MainManager::Item> bonuses;
    };

    // By animal name id.
    static inline std::map<std::string, Order, std::less<>> orders;

    static void ResetStaticParams() { orders.clear(); }
};
