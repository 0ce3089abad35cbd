#pragma once

#include <map>
#include <optional>
#include <vector>

#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The airship orders (orders); answers neutrally until built.
class DirigibleBehaviour {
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

    // Reloads the airship orders.
    static void LoadData(int lvl);

    static void ResetStaticParams() { state = State{}; }

    static bool m_IsUnlocked();
    static bool isDataInited();
    static void InitByStaticParams();
    static void DropBonusSprite();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
inline DirigibleBehaviour::State DirigibleBehaviour::state;
