#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/Item.h"

class SanctuaryOrdersUIBehaviour;

// The sanctuary keeper's orders. The slots and their waits are class-wide, so
// they outlive a reload of the farm scene; the scene component (on the
// sanctuary manager's object) keeps the flags of requests in flight and the
// running delivery.
class SanctuaryOrdersManager : public engine::Component {
public:
    static constexpr int DEFAULT_ORDER_ID = -1;
    static constexpr const char* NAME_ID_UNKNOWN_ANIMAL_CARD = "wildanimal_card";

    // One keeper order, read from one slot entry of an answer.
    class Order {
    public:
        Order() = default;
        Order(int orderId, const engine::JSONNode& node);

        int order_id = 0;
        int xp = 0;
        int coins = 0;
        int cards = 0;
        std::string cardSname;
        // As shown before delivery: the card is the unknown card.
        std::vector<MainManager::Item> visibleBonuses;
        // As credited: the card under its own name.
        std::vector<MainManager::Item> knownBonuses;
        std::vector<MainManager::Item> items;
        double available_ts = 0;
        bool canBeCompleted = false;

        bool hasTimer() const;
        double leftTime() const;
        // The one-second tick of a waiting order: once its time is up it is ready.
        void PerSecondUpdate();

        // Coins first, experience next, the rest equal.
        static int CompareItems(const MainManager::Item& a, const MainManager::Item& b);

        // The subscription to the scene's one-second tick while it waits.
        engine::Subscription tick;
    };
    using OrderPtr = std::shared_ptr<Order>;
    // By slot id; a null value is a slot whose delivery was sent and whose
    // answer has not brought the new set yet.
    using OrderMap = std::map<int, OrderPtr>;

    // A parsed keeper orders answer.
    struct Data {
        int speed_up_rubies = -1;
        int cancel_period = -1;
        // None when there was no answer; entries in document order.
        std::optional<std::vector<OrderPtr>> orders;
        Data() = default;
        explicit Data(const engine::JSONNode& answer);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        OrderMap orders;
        OrderMap m_TempOrders;
        int speedUpRubies = 0;
        int cancelPeriod = 0;
        bool isOnDeliverOrder = false;
        bool isWaitStartRequestCompleteOrder = false;
        bool isWaitStartTutorialAnimalUnlock = false;
    };
    static State state;

public:
    // By slot id.
    static inline OrderMap& orders = state.orders;
    // The waiting orders taken from answers, one per slot, each on the tick.
    static inline OrderMap& m_TempOrders = state.m_TempOrders;
    static inline int& speedUpRubies = state.speedUpRubies;
    // Seconds a cancelled order waits when the cancel's answer never came.
    static inline int& cancelPeriod = state.cancelPeriod;
    // A delivery sequence runs.
    static inline bool& isOnDeliverOrder = state.isOnDeliverOrder;
    // A delivery has begun and its completion request is not sent yet.
    static inline bool& isWaitStartRequestCompleteOrder = state.isWaitStartRequestCompleteOrder;
    // The first animal's unlock has been handed in and has not started yet:
    // its triggers hand in no second one.
    static inline bool& isWaitStartTutorialAnimalUnlock = state.isWaitStartTutorialAnimalUnlock;

    // The scene's manager: the component on the sanctuary manager's object,
    // added there on first use; null without a sanctuary manager.
    static SanctuaryOrdersManager* Singleton();
    // The scene's manager if there is one, never adding it.
    static SanctuaryOrdersManager* Find();

    // The slot whose delivery sequence runs, or DEFAULT_ORDER_ID.
    int getBonusAnimatedOrderId = DEFAULT_ORDER_ID;
    bool isDataInited = false;
    bool isWaitCompleteOrderResponse = false;
    bool isWaitCancelOrderResponse = false;
    engine::RoutineHandle deliverCoroutine;
    double lastStartDeliverCoroutineTime = -1e9;
    // The last counted number of orders that can be delivered now.
    int lastReadyToCompleteOrderCount = 0;
    // Raised when that number changes (the boat on the farm keeps its mark by it).
    engine::Event<> OnUpdateOrders;

    // The slot's order, or null (no slot, or a slot being delivered).
    static Order* GetOrder(int order_id);
    // The order's goods are all in the holdings.
    static bool CanComplete(int order_id);

    // The "WildSanctuary/get" answer: applies its set.
    void OnLoadData(const engine::JSONNode& answer);
    // After a scene (re)load: the waiting orders go on the new scene's tick.
    static void InitByStaticParams();
    // Recounts the orders that can be delivered (`name_id`, `count`: the
    // inventory event's item, empty when called from here). The first time one
    // becomes ready while the player stands on the own farm with one card
    // gathered, the boat to the sanctuary is shown.
    static void CheckOrdersToComplete(const std::string& name_id, int count);
    void CheckOrdersToCompleteOn(const std::string* name_id);
    // A delivery of the slot would start now: none runs or awaits its answer,
    // the last began 2 s ago or more, and the slot holds a ready order.
    bool CanStartDelivery(int order_id) const;
    // Starts a delivery of the slot (`bought`: the missing goods were paid in
    // rubies, `purchase` what that took and gave); false when it was refused
    // and nothing was sent. A delivery that stops before sending puts the
    // purchase back itself.
    bool CompleteOrder(int order_id, bool bought, BuyResourcesUIBehaviour::MergedPurchase purchase = {});
    // Recounts as if the slot were being delivered.
    void IgnoreCompleteStatusOFOrder(int order_id);
    // `taken`: the order asked for, which the slot must still hold once the
    // window is up.
    engine::Routine DeliverOrder(int order_id, bool bought, OrderPtr taken,
                                 BuyResourcesUIBehaviour::MergedPurchase purchase);
    void CancelOrder(int order_id, std::function<void()> callback);
    // Takes the rubies and asks the server to end the slot's wait; `done` runs
    // with the outcome once the answer came.
    void SpeedUpOrder(int order_id, std::function<void(bool)> done);
    // The slot's wait is over.
    static void RemoveTimerOfOrder(int order_id);
    void ParticleIteration(float k);
    bool isOnDeliverOrderNow() const { return isOnDeliverOrder; }

    // Applies a parsed set (from a load or a completion answer).
    void ApplyData(Data data);

    static void ResetStaticParams();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCompleteOrderAnswer(const engine::JSONNode& answer);
    int m_DeliveringOrderId = DEFAULT_ORDER_ID;
    static void Subscribe(const OrderPtr& order);
    static void Unsubscribe(const OrderPtr& order);
    static SanctuaryOrdersUIBehaviour* Window();
    static bool WindowIsOpen();
};
inline SanctuaryOrdersManager::State SanctuaryOrdersManager::state;
