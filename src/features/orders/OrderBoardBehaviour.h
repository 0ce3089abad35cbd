#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class BaseMapObjectBehaviour;

// The order board of the outer map. Its orders, the speed-up price, the slot
// whose reward waits, the configuration and the video order are class-level:
// they outlast a rebuild of the farm scene and go only with a cold start. The
// board's object on the farm draws them as papers and keeps the orders that
// cool down on the one-second tick. Every class-level entry point works
// without a board on the map (an adventure, a farm not placed yet).
//
// Slots are zero-based here and one-based on the wire ("slot_<n>" keys,
// "slot_id" = slot + 1).
class OrderBoardBehaviour : public engine::Component {
public:
    // One order of the board, from a "list" entry or a "new_order".
    class Order {
    public:
        Order() = default;
        Order(int slot, const engine::JSONNode& node);

        int order_id = -1;
        std::string character = "maria";
        int xp = 0;
        // Coins first, then the season material while the type-1 event runs.
        std::vector<MainManager::Item> price;
        std::vector<MainManager::Item> items;
        double available_ts = 0;
        // Set as the papers are drawn: the player holds every needed item.
        bool canBeCompleted = false;

        // Seconds of cooldown left; 0 once the order is available.
        double leftTime() const;
        // The one-second tick: an order whose cooldown ran out ends it.
        void PerSecondUpdate();
    };

    // A parsed "Orderdesk/list" answer.
    struct Data {
        Data() = default;
        explicit Data(const engine::JSONNode& answer);

        int speed_up_rubies = 3;
        int progress_id = -1;
        std::vector<Order> orders;
    };

    // The video order's reward.
    struct Info {
        explicit Info(const engine::JSONNode& node);
        void UpdateParams(const engine::JSONNode& node);

        std::optional<MainManager::Item> bonusItem;
    };

    // The video order's state: whether it is offered and which slot it takes.
    struct StaticData {
        explicit StaticData(const engine::JSONNode& node);
        void UpdateParams(const engine::JSONNode& node);
        void CheckIndex(bool reset);
        void LoadIndex();
        void SaveIndex();
        void CompleteAdOrder();
        void CancelAdOrder();

        bool adOrderActive = false;
        int adIndex = -1;
        int adIndexSaved = -1;
    };

    static constexpr int DEFAULT_ORDER_ID = -1;
    static constexpr std::string_view CACHE_KEY_AD_INDEX = "order_board_ad_index";
    // A board with more orders than this gives one of them to the video order.
    static constexpr int MAX_ORDERS_WITHOUT_AD_SLOT = 8;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<int, Order> orders;
        int progressId = -1;
        int speedUpRubies = 0;
        std::optional<Info> info;
        std::optional<StaticData> staticData;
        std::optional<std::vector<std::string>> dropMaterialList;
        // False from a load request until its answer is applied (nothing is
        // awaited before the first request); the first answers of the
        // start-up wait on it, board or no board.
        bool dataSet = true;
        bool isWaitCompleteOrderResponse = false;
        bool isWaitCancelOrderResponse = false;
    };
    static State state;

public:
    static inline std::map<int, Order>& orders = state.orders;
    // The slot delivered and not yet collected; -1 for none.
    static inline int& progressId = state.progressId;
    static inline int& speedUpRubies = state.speedUpRubies;
    static inline std::optional<Info>& info = state.info;
    static inline std::optional<StaticData>& staticData = state.staticData;
    // Material ids dropped by order deliveries and speed-ups, or none; the
    // order reward request sends them and clears them.
    static inline std::optional<std::vector<std::string>>& dropMaterialList = state.dropMaterialList;
    static inline bool& isWaitCompleteOrderResponse = state.isWaitCompleteOrderResponse;
    static inline bool& isWaitCancelOrderResponse = state.isWaitCancelOrderResponse;

    // A cold start forgets the board whole, the reported drops with it: a
    // restarted client reports no drops of an earlier run.
    static void ResetStaticParams() { state = State{}; }

    // The board on the farm, or null.
    static OrderBoardBehaviour* Current();

    // "outmap_order_board" of the game settings: the video order's reward and state.
    static void InitStaticParams(const engine::JSONNode& config);
    // Requests the board ("Orderdesk/list"); the level is not used.
    static void LoadData(int level);
    static bool dataSet() { return state.dataSet; }
    // Applies an "Orderdesk/list" answer; a missing one only ends the wait.
    static void OnLoadData(const engine::JSONNode& answer);
    // Replaces the board's orders.
    static void data(const Data& value);
    // Redraws the papers of the board on the farm.
    static void UpdateOrdersSprites();
    // The farm scene was rebuilt with the class-level state kept.
    static void InitByStaticParams();
    // Collects the delivered order's reward (one request at a time); the
    // callback runs only on the own farm.
    static void CompleteOrder(std::function<void()> callback);

    // --- the board object ------------------------------------------------------
    // Delivers the order of the slot: its goods leave at once, the truck drives.
    void StartOrder(int slot, bool bought);
    // Cancels the order (or the video order) of the slot.
    void CancellOrder(int slot, std::function<void()> callback);
    // Ends a slot's cooldown (its tick or a speed-up).
    void UpdateOrder(int slot);
    void CheckPaper(int slot, bool show);
    void CreatePaper(int slot);
    void RemovePaper(int slot);
    void ResetMapObjectState();

    // What the scene sets: the paper template's pictures, where the papers hang.
    std::string plainSpriteName = "outmap_orders_board_paper";
    std::string markedSpriteName = "outmap_orders_board_paper_marked";
    std::string tornSpriteName = "outmap_orders_board_paper_torn";
    std::vector<engine::Vector3> ordersPositions{{-0.55f, 1.75f, 0.f}, {0.f, 1.8f, 0.f},   {0.55f, 1.75f, 0.f},
                                                 {-0.55f, 1.2f, 0.f},  {0.f, 1.25f, 0.f},  {0.55f, 1.2f, 0.f},
                                                 {-0.55f, 0.65f, 0.f}, {0.f, 0.7f, 0.f},   {0.55f, 0.65f, 0.f}};

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;

    // The papers, one entry per paper slot; null where none hangs.
    const std::vector<engine::Ref<engine::SpriteRenderer>>& ordersSpriteRenderers() const { return m_Papers; }
    // The sprite name drawn on a slot's paper, empty without one.
    std::string PaperSpriteName(int slot) const;
    const std::map<int, Order>& tempOrders() const { return m_TempOrders; }

    // Builds the papers and subscribes to the holdings; the farm's placing calls it.
    void Setup();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // After the orders changed whole: the ticks, the papers, the window.
    static void ShowOrders();
    void ApplyData(const Data& value);
    void Redraw();
    void RefreshTicks();
    void Subscribe(int slot);
    void Unsubscribe(int slot);
    void SubscribeInventory();
    void SetPaperSprite(int slot, const std::string& name);

    std::map<int, Order> m_TempOrders;
    std::map<int, engine::Subscription> m_Ticks;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_Papers;
    std::vector<std::string> m_PaperNames;
    std::vector<engine::Subscription> m_InventorySubscriptions;
    bool m_SetUp = false;
};
inline OrderBoardBehaviour::State OrderBoardBehaviour::state;
