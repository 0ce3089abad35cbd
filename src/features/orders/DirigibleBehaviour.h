#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class BaseMapObjectBehaviour;

// The airship of the outer map: it takes orders for goods slot by slot, flies
// away with a delivery for as long as its two clips last and comes back with
// a bonus box that a tap collects (coins, experience, a flag for the star
// stand and what the server drops). Its orders, the waiting bonus and the
// configuration are class-level, so they outlast a rebuild of the farm scene
// after an adventure and go only with a cold start; the airship's object on
// the farm draws them (papers on its board, the box, the star stand) and
// flies. Every class-level entry point works without an airship on the map.
//
// Slots are zero-based here and one-based on the wire ("slot_id" = slot + 1).
class DirigibleBehaviour : public engine::Component {
public:
    static constexpr int DEFAULT_ORDER_ID = -1;
    // A cancel the server never answered cools the old order for an hour.
    static constexpr double CANCEL_WITHOUT_ANSWER_COOLDOWN = 3600;
    // How long a delivery waits at most for the flight's clips to come in.
    static constexpr double CLIP_WAIT_SECONDS = 5;

    // "outmap_dirigible" of the game settings.
    struct Info {
        Info() noexcept {}
        explicit Info(const engine::JSONNode& node) { UpdateParams(node); }
        // Reads only an object; the unlock record is made on first use.
        void UpdateParams(const engine::JSONNode& node);

        int speed_up = 0;
        std::optional<UnlockUIBehaviour::Info> unlock;
    };

    // One slot's order, from a "list" entry or a "new_order".
    class Order {
    public:
        Order() = default;
        Order(int slot, const engine::JSONNode& node);

        int order_id = DEFAULT_ORDER_ID;
        int xp = 0;
        // Every "bonus" key but the experience: coins and the flag.
        std::vector<MainManager::Item> price;
        // The last "bonus" key that is neither experience nor coins.
        std::string bonusFlagSname;
        std::vector<MainManager::Item> items;
        double available_ts = 0;
        // Set as the papers are drawn: the player holds every needed item.
        bool canBeCompleted = false;

        // Seconds of cooldown left; 0 once the order is available.
        double leftTime() const;
        // The one-second tick: an order whose cooldown ran out ends it.
        void PerSecondUpdate() const;
    };

    // A parsed "Dirigible/list" answer.
    struct Data {
        Data() = default;
        explicit Data(const engine::JSONNode& answer);

        int progress_id = DEFAULT_ORDER_ID;
        std::vector<Order> orders;
    };

    // The number after the key's last "_" (the whole key without one) minus
    // one; -1 when that text is not an integer.
    static int SlotOfKey(const std::string& key);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::optional<Info> info;
        bool isDataInited = false;
        int progressId = DEFAULT_ORDER_ID;
        std::map<int, std::optional<Order>> orders;
        std::map<int, Order> m_TempOrders;
        // The one-second tick of each cooling order, one per slot.
        std::map<int, engine::Subscription> ticks;
        std::shared_ptr<const engine::Sprite> bonusSprite;
        bool hasBonus = false;
        bool isUnlocked = false;
        bool isWaitCompleteOrderResponse = false;
        bool isWaitCancelOrderResponse = false;
    };
    static State state;

public:
    static inline std::optional<Info>& info = state.info;
    // The slot in delivery or whose bonus waits; -1 for none.
    static inline int& progressId = state.progressId;
    static inline std::map<int, std::optional<Order>>& orders = state.orders;
    static inline std::map<int, Order>& m_TempOrders = state.m_TempOrders;
    static inline bool& hasBonus = state.hasBonus;
    static inline bool& isWaitCompleteOrderResponse = state.isWaitCompleteOrderResponse;
    static inline bool& isWaitCancelOrderResponse = state.isWaitCancelOrderResponse;
    static const std::shared_ptr<const engine::Sprite>& bonusSprite() { return state.bonusSprite; }

    static void ResetStaticParams();

    // The airship on the farm, or null.
    static DirigibleBehaviour* Current();
    // The catalogue hands over "outmap_dirigible" (an empty record without it).
    static void SetInfo(const engine::JSONNode& section);
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    static bool isDataInited() { return state.isDataInited; }
    static bool m_IsUnlocked() { return state.isUnlocked; }
    // Unlocking loads the orders (or re-applies the kept ones) and builds the
    // board, the papers and the star stand; locking takes them away.
    static void isUnlocked(bool value);

    // Requests the orders ("Dirigible/list"), not while visiting.
    static void LoadData();
    // Applies a "Dirigible/list" answer; clears the request guards.
    static void OnLoadData(const engine::JSONNode& answer);
    // Replaces the orders whole.
    static void data(const Data& value);
    // The farm scene was rebuilt with the class-level state kept.
    static void InitByStaticParams();
    // Redraws the papers of the airship on the farm.
    static void UpdateOrdersSprites();
    // Shows or removes the bonus box (the flag alone without an airship).
    static void hasGold(bool value);
    static bool hasGold();
    // The airship is at home and takes taps.
    static bool hasArrived();
    // At home with its box: a tap collects the bonus.
    static bool canComplete();
    // Collects the waiting bonus (one request at a time); the callback runs
    // only on the own farm.
    static void CompleteOrder(std::function<void()> callback);
    // Puts the airship on the farm at rest (the re-synchronisation, a rebuild).
    static void ResetMapObjectState();
    // The flag picture of the waiting bonus is dropped before a scene change.
    static void DropBonusSprite() { state.bonusSprite.reset(); }

    // --- the airship object -------------------------------------------------
    // Delivers the slot's order: its goods leave at once, the airship flies.
    void StartOrder(int slot, bool bought);
    // Cancels the slot's order (one request at a time).
    void CancellOrder(int slot, std::function<void()> callback);
    // Ends a slot's cooldown (its tick or a speed-up).
    void UpdateOrder(int slot);
    void CheckComponents(bool active);
    void CheckBox(bool active);
    void CheckPaper(int slot, bool active);
    void InitializeContent();
    // Whether the flight runs.
    bool isFlying() const { return m_Flight.IsValid(); }
    // Whether the flight's clips are still on their way.
    bool clipsLoading() const { return m_ClipsLoading; }

    // What the scene sets.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    engine::Ref<engine::GameObject> body, shadow, boxAnchor, starAnchor, starsObject;
    std::string boardSpriteName = "outmap_dirigible_board";
    std::string defaultOrderSprite = "outmap_dirigible_paper";
    std::string markedOrderSprite = "outmap_dirigible_paper_marked";
    std::string tearedOffOrderSprite = "outmap_dirigible_paper_torn";
    std::string boxSpriteName = "outmap_dirigible_box";
    std::vector<engine::Vector3> ordersPositions{{-0.5f, 0.35f, 0.f}, {0.f, 0.4f, 0.f},   {0.5f, 0.35f, 0.f},
                                                 {-0.5f, -0.2f, 0.f}, {0.f, -0.15f, 0.f}, {0.5f, -0.2f, 0.f}};
    engine::Vector3 boardPosition{-2.4f, 0.6f, 0.f};
    float tutorialDuration = 0.25f;
    engine::Vector3 bonusBoxDefaultPosition{0.f, -3.5f, 1.f};
    engine::Vector3 dirigibleDefaultPosition{0.f, 3.f, 0.f};
    engine::Vector3 shadowDefaultScale{3.f, 2.f, 1.f};

    // The papers, one entry per paper slot; null where none hangs.
    std::string PaperSpriteName(int slot) const;
    engine::GameObject* orderBoard() const { return m_Board.Get(); }
    engine::GameObject* boxObject() const { return m_Box.Get(); }

    // The scene object's set-up: the holdings' subscriptions; the map's placing calls it.
    void Setup();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void ApplyKept();
    static void ShowOrders();
    static void Subscribe(int slot);
    static void Unsubscribe(int slot);
    static void ReplaceSlot(int slot, const engine::JSONNode& next);
    engine::Routine DeliverOrder();
    void Redraw();
    void ShowBox(bool shown);
    void SetFlagOnBox();
    void RestAt();
    void PlayClip(const std::string& name, float fromNormalised);
    float ClipLength(const std::string& name) const;
    void SetAnimatorBool(int id, bool value);
    engine::Routine LoadClips();

    engine::Ref<engine::GameObject> m_Board;
    engine::Ref<engine::GameObject> m_Box;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_FlagRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_Papers;
    std::vector<std::string> m_PaperNames;
    std::vector<engine::Subscription> m_InventorySubscriptions;
    engine::RoutineHandle m_Flight;
    bool m_SetUp = false;
    bool m_ClipsLoading = false;
};
inline DirigibleBehaviour::State DirigibleBehaviour::state;
