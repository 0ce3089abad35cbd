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

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, Order, std::less<>> orders;
    };
    static State state;

public:
    // By animal name id.
    static inline std::map<std::string, Order, std::less<>>& orders = state.orders;

    // The end of an animal order's delivery: the first pinecones earned
    // (`pineconesBefore` held before it) lead to the land they open.
    static void OnAnimalOrderDelivered(int pineconesBefore);

    static void ResetStaticParams() { state = State{}; }
};
inline SanctuaryAnimalOrdersManager::State SanctuaryAnimalOrdersManager::state;
