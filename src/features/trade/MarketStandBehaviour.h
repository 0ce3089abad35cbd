#pragma once

#include "src/farm/map/UnlockUIBehaviourInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/Slots.h"
#include "src/core/UserData.h"
#include "src/farm/storage/UpgradableBehaviour.h"

class BaseMapObjectBehaviour;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The market stand on the outer map: the player's own slots of goods for sale
// and, during a visit, the visited farm's. The owner's operations act on the
// client at once and then tell the server; sales arrive live over the web
// socket and, where the socket cannot reach, by polling while something on
// the stand can still change. The slots are class-level so they survive the
// scene reloads of a trip to an adventure.
class MarketStandBehaviour : public engine::Component {
public:
    static constexpr char PARAMETER_SEPARATOR = '&';
    static constexpr char KEY_VALUE_SEPARATOR = '=';
    // A placed order missing from an answer is kept this long after it was
    // placed: the server may not have stored it when it answered.
    static constexpr int kPlacedOrderGraceSeconds = 10;

    class Info {
    public:
        Info();
        explicit Info(const engine::JSONNode& node);

        int promo_interval = 300;
        int promo_speedup = 2;
        int max_items_per_slot = 10;
        int pseudo_socket_interval = 10;
        UnlockUIBehaviour::Info unlock;
        MainManager::Slots slots;
    };

    class SocketMessage {
    public:
        enum class Action { None = 0, Sold = 1, Remove = 2 };

        explicit SocketMessage(std::string_view text);

        bool isInited = false;
        std::string uid;
        std::string owner;
        std::string buyer;
        int slot = -1;
        Action action = Action::None;
    };

    class Order {
    public:
        Order() = default;
        // One "slot_N" object of an answer; a previous order with the same
        // buyer lends its record, so an avatar already loaded stays.
        Order(int order_id, const engine::JSONNode& slot, const std::map<int, Order>* previous);

        int order_id = 0;
        MainManager::Item price{"coins", 0};
        std::optional<MainManager::Item> item;
        MainManager::UserData::Ptr buyer;
        int promo = 0;
        int createdTime = 0;

        bool hasPromo() const { return promo != 0; }
        bool isEmpty() const { return !item.has_value(); }
        bool isSoldOut() const { return buyer != nullptr; }

        void OnGetSocketMessage(const SocketMessage& message);
    };

    class Data {
    public:
        Data() = default;
        Data(const engine::JSONNode& answer, bool isVirtualNeigbor, const std::map<int, Order>* previous);

        int lvl = 0;
        double promo_ts = 0;
        std::string uid;
        std::vector<Order> orders;
    };

    using Orders = std::map<int, Order>;

    // --- configuration and class-level life -----------------------------------------
    static const Info& info() { return state.m_Info; }
    static void info(const Info& value);
    // Called with the farm's first loads; no effect.
    static void Initialize();
    static void ResetStaticParams();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    // --- the stands -----------------------------------------------------------------
    static const std::optional<Orders>& orders() { return state.orders; }
    static const std::optional<Orders>& ordersAtNeighborMap() { return state.ordersAtNeighborMap; }
    static const std::string& lastNeighborMapUID() { return state.lastNeighborMapUID; }
    static bool needUpdateOrdersAtPlayerMap() { return state.needUpdateOrdersAtPlayerMap; }
    static bool needUpdateOrdersAtNeighborMap() { return state.needUpdateOrdersAtNeighborMap; }
    static const std::string& lastMapUIDSocket() { return state.lastMapUIDSocket; }
    static const std::string& lastWindowUIDSocket() { return state.lastWindowUIDSocket; }
    static UpgradableBehaviour& upgradableBehaviour() { return *state.upgradableBehaviour; }
    // Slots the player can use: the starting ones and those unlocked.
    static int slots();
    static int maxSlots() { return state.m_Info.slots.maxSlots(); }

    double ts_promo = 0;
    // Seconds until the next promotion is free; never below 0.
    double leftTime() const;
    bool isUnlocked() const;
    void isUnlocked(bool value);
    bool hasOrders() const;
    bool hasSoldOutOrder() const;

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // Raised whenever the shown slots change; the stand window listens while shown.
    engine::Event<> OnDataChanged;

    // --- map life -------------------------------------------------------------------
    void Awake() override;
    // Prepares the stand's look over the next frames: the map object's own
    // content, then the three part animations and their clips (a stand with
    // a skeletal animation shows its state through "stateI" instead).
    void InitializeContent();
    engine::Routine InitializeContentRoutine();
    void StopPseudoSocketCoroutine();
    // Polling and the live channel for the farm now shown.
    void ResetMapObjectState();
    static void CheckSocketConnection();

    // --- live messages --------------------------------------------------------------
    void OnGetSocketMessages(const std::string& text);
    void OnGetDeferredSocketMessages(const std::vector<std::string>& texts);
    // A live message's change to a stand's slots (the player's own stand
    // takes sales alone); false when it changes nothing.
    static bool Apply(Orders& orders, const SocketMessage& message, bool ownStand);

    // --- the owner's operations (own stand only) --------------------------------------
    // False when the slot is taken, locked or the goods could not be taken.
    bool PlaceOrder(int order_id, const MainManager::Item& item, int price, bool promo);
    void PromoteOrder(int order_id, bool merged);
    void RemoveOrder(int order_id);
    // The coins collected; 0 when the slot holds no sold order.
    int GatherOrder(int order_id);
    // `failed` runs when the server refuses to end the wait.
    void SpeedUp(std::function<void()> callback, std::function<void()> failed = {});
    void MakeUpgrade();

    // --- watching a stand shown in a window -----------------------------------------
    static void ConnectSocketWindowUID(const std::string& uid);
    static void DisconnectSocketWindowUID(const std::string& uid);

    // --- answers --------------------------------------------------------------------
    void data(const Data& value);
    void dataAtNeighborMap(const Data& value);
    void OnPlayerMapAnswer(const engine::JSONNode& answer);
    // `askedFor`: the farm shown when the stand was asked for ("Vov" for the
    // virtual neighbour); an answer that finds another farm shown is dropped.
    void OnNeighborMapAnswer(const engine::JSONNode& answer, const std::string& askedFor);
    // The visited farm shown now ("Vov" for the virtual neighbour); empty at home.
    static std::string ShownNeighbour();

    // The stand's look on the map, as last refreshed: which parts show and
    // the skeletal state.
    struct Look {
        bool fruits = false;
        bool bag = false;
        bool scales = false;
        int stateI = 0;
    };
    const Look& look() const { return m_Look; }
    void UpdateOrders();

    // The template of the three part animations, made under the stand when
    // it has no skeletal animation.
    std::string partAnimationsTemplate = "outmap_market_stand_parts";
    engine::Ref<engine::GameObject> partAnimations;
    engine::Ref<engine::Animator> fruitsAnimator;
    engine::Ref<engine::Animator> bagAnimator;
    engine::Ref<engine::Animator> scalesAnimator;
    // The three above, in that order.
    std::vector<engine::Ref<engine::Animator>> animators;
    static int animatorStateI_ID();

private:
    struct State {
        Info m_Info;
        std::optional<Orders> orders = Orders{};
        std::optional<Orders> ordersAtNeighborMap;
        std::string lastNeighborMapUID;
        std::map<int, double> removedOrdersTimes;
        // When the newest own stand answer applied was taken ("start_ms"):
        // answers overtaken on their way are older than what is shown.
        long long ownStandTakenMs = 0;
        bool needUpdateOrdersAtPlayerMap = false;
        bool needUpdateOrdersAtNeighborMap = false;
        std::string lastMapUIDSocket;
        std::string lastWindowUIDSocket;
        std::shared_ptr<UpgradableBehaviour> upgradableBehaviour = std::make_shared<UpgradableBehaviour>();
    };
    static State state;

    static void CheckNeedUpdateOffersByPseudoSocket();
    static void ConnectSocketOnMap(const std::string& uid);
    // Points one watch (the map's or the window's) at `uid`, none for an
    // empty or the own uid.
    static void MoveWatch(std::string& watched, const std::string& other, const std::string& uid);
    static void Spy(const std::string& uid);
    static void Unspy(const std::string& uid);
    static std::string OwnUid();
    static int ServerNow();
    static bool Visiting();
    static bool VisitingVirtualNeighbor();
    static Orders ToMap(const std::vector<Order>& orders);
    friend class Data;

    // What a refused withdrawal or collection of the slot does; the stand
    // asked again from the server.
    std::function<void()> RefusalOf(int order_id);
    void Resynchronise();
    void LoadOwnStand();

    engine::Routine PseudoSocketCoroutine();
    engine::RoutineHandle m_PseudoSocket;
    Look m_Look;
    engine::Subscription m_Hover;
    engine::RoutineHandle m_Content;

    bool IsSkeletal() const;
    bool HasSkeletalData() const;
    void CreatePartAnimations();
    void DestroyPartAnimations();
    void WatchHover();
};
