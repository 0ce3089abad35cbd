#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The ship orders (orders); only the orders the requests read exist until built.
class ShipOrdersBehaviour {
public:
    class Order {
    public:
        std::vector<MainManager::Item> items;
        // A co-op member who filled the slot for the player, and whether it is filled.
        std::string helper_uid;
        bool isCompleted = false;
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
    // Unlocking loads the ship orders.
    static void isUnlocked(bool value);
    // The ship orders were unlocked this session (their first show differs).
    static void isFromUnlocked(bool value);
    static bool isDataInited();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The ship's arrive and leave timers both ran out and its state is being fetched.
    static bool IsMidUpdate();
};
inline ShipOrdersBehaviour::State ShipOrdersBehaviour::state;
