#pragma once

#include <map>
#include <optional>
#include <vector>

#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The ship orders (orders); only the orders the requests read exist until built.
class ShipOrdersBehaviour {
public:
    class Order {
    public:
        std::vector<MainManager::Item> items;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::optional<std::map<int, Order>> orders;
    };
    static State state;

public:
    // By order id; none before they are loaded.
    static inline std::optional<std::map<int, Order>>& orders = state.orders;

    static void ResetStaticParams() { state = State{}; }

    static bool m_IsUnlocked();
    // The pier asked friends for help.
    static bool isHelpRequested();
    static bool isDataInited();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
inline ShipOrdersBehaviour::State ShipOrdersBehaviour::state;
