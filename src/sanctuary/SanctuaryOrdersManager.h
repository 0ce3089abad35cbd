#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/core/Item.h"

// The sanctuary keeper's orders (sanctuary); only the orders the requests
// and the tutorials read exist until built.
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
        bool isOnDeliverOrder = false;
        bool isWaitStartRequestCompleteOrder = false;
        bool isWaitStartTutorialAnimalUnlock = false;
        int ordersToCompleteCount = 0;
    };
    static State state;

public:
    // By order id.
    static inline std::map<int, Order>& orders = state.orders;
    // A delivery sequence runs.
    static inline bool& isOnDeliverOrder = state.isOnDeliverOrder;
    // A delivery has begun and its completion request is not sent yet.
    static inline bool& isWaitStartRequestCompleteOrder = state.isWaitStartRequestCompleteOrder;
    // The first animal's unlock has been handed in and has not started yet:
    // its triggers hand in no second one.
    static inline bool& isWaitStartTutorialAnimalUnlock = state.isWaitStartTutorialAnimalUnlock;

    // The order's items are all in the holdings.
    static bool CanComplete(int order_id);
    // Recounts the orders that can be completed, on every addition to the
    // holdings (`name_id`, `count`: what was added). The first time one
    // becomes ready while the player stands on the own farm with one card
    // gathered, the boat to the sanctuary is shown.
    static void CheckOrdersToComplete(const std::string& name_id, int count);

    static void ResetStaticParams() { state = State{}; }
};
inline SanctuaryOrdersManager::State SanctuaryOrdersManager::state;
