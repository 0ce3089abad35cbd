#pragma once

#include <map>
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
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

class BaseMapObjectBehaviour;
class ShipBehaviour;

// The pier of the ship orders on the outer map, and the ship's trip. The
// trip (its times, orders, bonus) and the configuration are class-level: they
// outlast a rebuild of the farm scene and go only with a cold start. So do
// the pier's flags, because the map registry unlocks the pier while a farm
// is placed, before the pier's own object stands on it; the object carries
// the looks (its build stage, the help bubble).
//
// A slot is the number of its "slot_<n>" key; requests name it the same way
// ("slot_id" = "slot_" followed by the slot). Every time is the server's.
class ShipOrdersBehaviour : public engine::Component {
public:
    // One slot of the trip.
    class Order {
    public:
        Order() = default;
        // The slot and its "boat_order" value.
        Order(int slot, const engine::JSONNode& node);

        int order_id = -1;
        int xp = 0;
        // ("coins", "sub_cost"."coins").
        std::vector<MainManager::Item> price;
        // The goods asked for: at most one item.
        std::vector<MainManager::Item> items;
        bool isCompleted = false;
        bool isNeedHelp = false;
        // The player who filled the order on the owner's behalf; empty otherwise.
        std::string helper_uid;
        bool isHelpThanks = false;
        // A thank-you for this order is on its way to the server.
        bool isOnHelpThanks = false;

        bool isHelped() const { return !helper_uid.empty(); }
    };

    // One parsed trip: "FriendProfile" when the answer has one, else "profile".
    class Data {
    public:
        Data() = default;
        explicit Data(const engine::JSONNode& answer);

        double arrives_ts = 0;
        double leaves_ts = 0;
        int xp = 0;
        // ("pet_token", bonus count), then ("material_lure_all", 0).
        std::vector<MainManager::Item> price;
        // In key order; two keys of one slot both appear, the first wins on apply.
        std::vector<Order> orders;
        // False when a "slot_" key names no whole number: such an answer
        // is not applied at all.
        bool readable = true;
    };

    // "outmap_ship_orders" of the game settings.
    class Info {
    public:
        int speed_up = 0;
        int help_limit = 0;
        UnlockUIBehaviour::Info unlock;
        // The section gave an "unlock": until then the pier names no requirement.
        bool hasUnlock = false;

        // A section that is missing or no object changes nothing; a key
        // missing keeps its value.
        void UpdateParams(const engine::JSONNode& section);
    };

    static constexpr int ROWS = 4;
    static constexpr int COLUMNS = 3;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        Info info;
        double arrivesTs = 0;
        double leavesTs = 0;
        int xp = 0;
        std::optional<std::vector<MainManager::Item>> price;
        std::optional<std::map<int, Order>> orders;
        int helps = 0;
        // The pier's flags (see the class comment).
        bool isUnlocked = false;
        bool isDataInited = false;
        bool isFromUnlocked = false;
        bool isWaitResponseAfterChangeFarm = false;
        bool waitingServer = false;
        bool isHelpRequested = false;
        double leftTimeUnitilLeave = 0;
        double leftTimeUnitilArrive = 0;
        double leftTime = 0;
        // The one-second tick while subscribed.
        engine::Subscription perSecond;
    };
    static State state;

public:
    static inline Info& info = state.info;
    static inline std::optional<std::map<int, Order>>& orders = state.orders;

    static double m_arrives_ts() { return state.arrivesTs; }
    static double m_leaves_ts() { return state.leavesTs; }
    static int xp() { return state.xp; }
    // The full-ship bonus as shown before sending; empty before a trip.
    static std::vector<MainManager::Item> price() { return state.price.value_or(std::vector<MainManager::Item>{}); }
    static int helps() { return state.helps; }
    // The trip's name in the co-op chat and in the tutorial mark: the arrival, truncated.
    static long long arrivesTS();

    static double leftTimeUnitilLeave() { return state.leftTimeUnitilLeave; }
    static double leftTimeUnitilArrive() { return state.leftTimeUnitilArrive; }
    static double leftTime() { return state.leftTime; }
    static bool waitingServer() { return state.waitingServer; }
    static bool isWaitResponseAfterChangeFarm() { return state.isWaitResponseAfterChangeFarm; }

    static void ResetStaticParams() { state = State{}; }
    // "outmap_ship_orders" of the game settings.
    static void InitStaticParams(const engine::JSONNode& config);

    // The pier on the farm shown, or null.
    static ShipOrdersBehaviour* Current();

    static bool m_IsUnlocked() { return state.isUnlocked; }
    // Unlocks (and loads the trip) or locks the pier.
    static void isUnlocked(bool value);
    // Open to the eye and to the player's taps, the trip not yet asked for.
    static void ShowUnlocked();
    static bool isFromUnlocked() { return state.isFromUnlocked; }
    static void isFromUnlocked(bool value) { state.isFromUnlocked = value; }
    // A trip was applied since the pier was last locked; the farm start waits for it.
    static bool isDataInited() { return state.isDataInited; }
    // On a visited farm: an order asks for help and is neither helped nor filled.
    static bool isHelpRequested() { return state.isHelpRequested; }
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    // Checks a trip answer and applies it (a passed trip first asks for the next).
    static void LoadDataHandler(const engine::JSONNode& answer);
    // Applies a trip answer without checks.
    static void UpdateDataHandler(const engine::JSONNode& answer);
    // Replaces the trip.
    static void data(const Data& value);
    static void OnUpdateData();
    // Re-applies the kept trip after an adventure.
    static void CheckState();
    // Loads the trip once no request of the pier is in flight.
    static void ForceUpdateData();
    static void UpdateTimers();
    static void PerSecondUpdate();
    // Both countdowns ran out: the trip is stale (and is asked for on the own farm).
    static bool IsMidUpdate();

    // Fills the order of the slot; the goods are held (bought ones added already).
    static void CompleterOrder(int slot, bool bought);
    // Marks the order of the slot for help.
    static void AskHelp(int slot);
    // Sends the ship: with every order filled for the bonus, else without.
    static void SendShip();
    static void SendShipHandler(const std::optional<engine::JSONNode>& answer);
    static void OnGetNewOrders(const engine::JSONNode& answer);
    // Brings the away ship back (the rubies were taken by the window).
    static void SpeedUpShip();
    static void SpeedUpShipHandler(const engine::JSONNode& answer);
    // An order of the trip is filled.
    static bool IsShipFull();

    // The co-op chat notices of the ship; sent only by a member of a co-op.
    // The owner asked help for the slot.
    static void SendHelpAskedNotice(int slot);
    // The player filled the slot on the visited farm.
    static void SendHelpedNotice(int slot);
    // The owner filled a slot that was marked for help.
    static void SendOwnerFilledNotice(int slot);
    // A helped notice for the player's own ship ("friend_help_to_ship"): the
    // chat record's author, the helper and owner named in it, the trip and
    // the slot. It counts only from its helper, for the player's own farm,
    // the current trip and a slot the trip holds, on an unlocked pier; then
    // the order is the helper's and filled, and the trip is loaded again.
    // Returns whether it counted.
    static bool ApplyFriendHelp(const std::string& author, const std::string& helper, const std::string& owner,
                                const std::string& tripTs, const std::string& slot);

    // The help bubble over the pier.
    static void UpdateShield();

    // --- the pier object --------------------------------------------------------------------
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The help bubble while shown.
    engine::Ref<engine::GameObject> shield;
    // The picture the help bubble is drawn with.
    std::string shieldSpriteName = "outmap_ship_orders_help";
    // The wait for the pier's animation while it runs.
    engine::RoutineHandle m_StageWait;

    void CreateShield();
    void RemoveShield();
    // Prepares the pier's map content; once its animation is present (baked,
    // or a skeleton with its data) the build stage is shown again on it.
    void InitializeContent();
    void ResetMaResetMapObjectState();

private:
    // "Boat/get/" with LoadDataHandler as its answer's handler.
    static void Load();
    static void SubscribeTick();
    static engine::Routine LoadWhenAnswered();
    // An answer without a trip to apply: ends the farm start's wait alone.
    static void EndStartWait();
    // Shows the build stage again once the pier's animation is present.
    engine::Routine ReapplyStageWhenAnimated();
};
inline ShipOrdersBehaviour::State ShipOrdersBehaviour::state;
