#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/Item.h"

class SanctuaryAnimalOrdersUIBehaviour;

// The taken wild animals' orders: one per animal, keyed by the animal's card
// name (also the order id and the "slot_id" the server knows it by). The
// orders are class-wide: they outlive a trip to an adventure; the scene
// component carries the delivery sequence and the awaited-answer guards.
class SanctuaryAnimalOrdersManager : public engine::Component {
public:
    static constexpr const char* DEFAULT_ORDER_ID = "-1";

    // An animal's order settings ("animals_settings"."orders_period".<card>).
    class Info {
    public:
        int speedUpRubies = 0;
        // Seconds (configured in hours).
        int nextOrderWaitTime = 0;
        std::string animalServerSname;

        Info() = default;
        Info(const std::string& card, const engine::JSONNode& node);
        // Missing keys keep their values.
        void Update(const engine::JSONNode& node);
    };

    class Order {
    public:
        std::optional<Info> info;
        std::string order_id;
        // Position of the card name among the collections; -1 when unknown.
        int orderIndex = -1;
        // "pinecone" first, "coins" next, the rest after them.
        std::vector<MainManager::Item> bonuses;
        std::vector<MainManager::Item> items;
        int orderSpeedupPrice = 0;
        long long available_ts = 0;
        bool canBeCompleted = false;
        bool isCompleted = false;
        long long nextOrderTime = 0;

        Order() = default;
        Order(const engine::JSONNode& node, const std::string& card);

        // The order waits: for its next order after a delivery, or until "ts".
        bool hasTimer() const;
        // Seconds until the wait ends; a completed order's may fall below 0.
        double leftTime() const;

        // The one-second tick: a wait that ended hands the animal its next order.
        void PerSecondUpdate();
        void SubscribeTick();
        void UnsubscribeTick();
        bool IsSubscribedToTick() const { return tick_.IsConnected(); }

        // "pinecone" first, "coins" next; the others keep their order.
        static void SortBonuses(std::vector<MainManager::Item>& bonuses);

    private:
        engine::Subscription tick_;
    };
    using OrderPtr = std::shared_ptr<Order>;
    using OrderMap = std::map<std::string, OrderPtr, std::less<>>;

    // Parsed orders; none when there was no answer to parse.
    struct Data {
        std::optional<std::vector<OrderPtr>> orders;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, Info, std::less<>> infoDict;
        OrderMap orders;
        OrderMap m_TempOrders;
        std::vector<OrderPtr> sortedOrdersList;
    };
    static State state;

public:
    // By card name.
    static inline std::map<std::string, Info, std::less<>>& infoDict = state.infoDict;
    // The current order of each animal, by card name.
    static inline OrderMap& orders = state.orders;
    // The order that takes the current one's place when its wait ends.
    static inline OrderMap& m_TempOrders = state.m_TempOrders;
    // The orders as the window lists them, by `orderIndex`. After a cancel it
    // keeps the cancelled order (waiting) until the wait ends.
    static inline std::vector<OrderPtr>& sortedOrdersList = state.sortedOrdersList;

    // The scene's manager; made on the sanctuary's object when the scene has none.
    static SanctuaryAnimalOrdersManager* Singleton();
    // The order under a card name, or null.
    static Order* GetOrder(const std::string& id);

    // The order whose delivery animation runs, DEFAULT_ORDER_ID when none.
    std::string getBonusAnimatedOrderId = DEFAULT_ORDER_ID;
    bool isWaitCompleteOrderResponse = false;
    bool isWaitCancelOrderResponse = false;
    // The running delivery sequence, if any.
    engine::RoutineHandle deliverCoroutine;
    bool isDelivering = false;
    double lastStartDeliverCoroutineTime = -1e9;
    bool isDataInited = false;

    // Applies a "WildSanctuary/get" answer once the collections are known.
    static void OnLoadData(const engine::JSONNode& answer);
    // After a scene (re)load: the waiting orders follow the new scene's tick.
    static void InitByStaticParams();
    // Replaces every order; nothing without an order array.
    static void SetData(const Data& data);
    static Data ParseData(const engine::JSONNode& answer);
    static void AddToOrderList(const OrderPtr& order);
    static void ResortOrders();
    // Refreshes `canBeCompleted` of the open orders and every animal's shield.
    static void CheckOrdersToComplete();
    // The farm's item-taken event.
    static void OnInventoryTaken(const std::string& name_id, int count);
    // The animal on the island shows its open order.
    static void UpdateAnimalByOrder(const Order& order);
    static void RemoveTimerOfOrder(const std::string& id);

    // A delivery of the order would start now: none runs or awaits its
    // answer, the last began 2 s ago or more, and the order is held.
    bool CanStartDelivery(const std::string& id) const;
    // Delivers an order (its goods bought with rubies when `bought`,
    // `purchase` what that took and gave); false when it was refused and
    // nothing was sent. A delivery that stops before sending puts the
    // purchase back itself.
    bool CompleteOrder(const std::string& id, bool bought, BuyResourcesUIBehaviour::MergedPurchase purchase = {});
    void CancelOrder(const std::string& id, std::function<void()> callback);
    // Ends an order's wait for its price in rubies; the bank opens without them.
    void SpeedupOrder(const std::string& id);

    // The first pinecones earned (`pineconesBefore` held before the delivery)
    // lead to the land they open.
    static void OnAnimalOrderDelivered(int pineconesBefore);

    static void ResetStaticParams();

private:
    engine::Routine DeliverOrder(std::string id, bool bought, BuyResourcesUIBehaviour::MergedPurchase purchase);
    static void OnCompleteOrder(const std::string& id, const engine::JSONNode& answer);
    void OnCancelOrder(const std::string& id, const engine::JSONNode& answer, const std::function<void()>& callback);
};
inline SanctuaryAnimalOrdersManager::State SanctuaryAnimalOrdersManager::state;
