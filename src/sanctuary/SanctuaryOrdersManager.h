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

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<int, Order> orders;
    };
    static State state;

public:
    // By order id.
    static inline std::map<int, Order>& orders = state.orders;

    static void ResetStaticParams() { state = State{}; }
};
inline SanctuaryOrdersManager::State SanctuaryOrdersManager::state;
