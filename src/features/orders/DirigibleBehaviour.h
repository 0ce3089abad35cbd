#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/data/JSONNode.h"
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
        int progressId = -1;
    };
    static State state;

public:
    // By order id; none before they are loaded.
    static inline std::optional<std::map<int, Order>>& orders = state.orders;

    // Reloads the airship orders.
    static void LoadData(int lvl);

    // The order whose delivery is in flight; -1 for none.
    static inline int& progressId = state.progressId;

    static void ResetStaticParams() { state = State{}; }

    // The airship orders from a "Dirigible/list" answer.
    static void OnLoadData(const engine::JSONNode& answer);
    static void UpdateOrdersSprites();
    // Whether the airship waits to be paid in gold.
    static void SetIsGold(bool isGold);
    // Puts the airship on the map back in the state its data gives.
    static void ResetMapState();

    static bool m_IsUnlocked();
    // Unlocking builds or loads the airship's orders.
    static void isUnlocked(bool value);
    static bool isDataInited();
    static void InitByStaticParams();
    static void DropBonusSprite();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The airship is back and its bonus waits.
    static bool canComplete();
    // Collects the bonus of the delivered airship order.
    static void CompleteOrder(std::function<void()> callback);
};
inline DirigibleBehaviour::State DirigibleBehaviour::state;
