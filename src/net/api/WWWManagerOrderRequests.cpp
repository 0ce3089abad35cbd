// Ship, airship, fishing and video order requests.

#include "src/net/api/WWWManager.h"

#include "src/services/PlatformUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/EncryptHelper.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"

using namespace WWWManagerHelpers;

// --- ship, airship, fishing, video order ----------------------------------------------------------

namespace {

// Ship requests name a slot by a prefixed string, so order 3 becomes "slot_3". Airship requests
// pass their order id through SlotNumber instead, so the two forms must not be swapped.
std::string ShipSlot(int order_id) { return "slot_" + std::to_string(order_id); }

}  // namespace

// The bonus pair is sent either way, as "1" or "0"; the optional flags in the ship requests below
// are left out when they do not apply.
void WWWManager::CompleteVideo_OrdersBoard(bool withBonus) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Orderdesk/complete_by_video", FIELD_BONUS, withBonus ? "1" : "0"}));
}

// Fills one crate, on the visited friend's ship or on the player's own. At home, bought picks
// between the two paths; on a visit there is one path and the friend's uid goes along. The slot is
// the same for both, so it is appended after the branch.
void WWWManager::Complete_ShipOrders(int order_id, bool bought) {
    Values values;
    if (IsVisiting()) {
        values = WithUid({FIELD_URL_PATH, "Boat/completesubfriend", FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
        // The help info may be unset, so it is tested before its flag is read; without it the pair
        // is simply left out.
        if (HelpUIBehaviour::info && HelpUIBehaviour::info->getThankShip) {
            values.insert(values.end(), {"parcel_points", "1"});
        }
    } else {
        values = WithUid({FIELD_URL_PATH, bought ? "Boat/buy_and_completesub" : "Boat/completesub"});
    }
    values.insert(values.end(), {FIELD_SLOT_ID, ShipSlot(order_id)});
    // The local copy gives the crate's goods up as the fill is sent, not when
    // it is answered: a storage read it answers in between (a tap on the
    // pier reloads the storages) would otherwise hand back goods already in
    // the crate, to be spent twice. The answer's counts then overwrite the
    // copy, a refusal's re-synchronisation reads the server's back, and a
    // resent copy answered as done has nothing left to take.
    const auto& orders = ShipOrdersBehaviour::orders;
    if (orders) {
        // A slot with no order, or an order with no items, skips only the local taking; the
        // request is still sent. The emptiness test must come before front(), which is undefined
        // on an empty container. Only the first item is taken for a crate.
        if (const auto order = orders->find(order_id); order != orders->end() && !order->second.items.empty()) {
            TakeDelivered(order->second.items.front(), bought);
        }
    }
    Coroutine(&WWWManager::CallbackBase, {.repeatTrue = [] {}}, std::move(values));
}

void WWWManager::Help_ShipOrders(int order_id) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Boat/needfriendhelp/", FIELD_SLOT_ID, ShipSlot(order_id)}));
}

// The answer goes through CallbackBase before the caller's action, so the action runs after the
// common handling. The slots travel as one comma-separated value: "a" and "b" are sent as "a,b".
void WWWManager::Thank_ShipOrders(Callback action, const std::vector<std::string>& thank_slots) {
    CoroutineForRepeatTrue(
        [action](const engine::JSONNode& answer) {
            CallbackBase(answer);
            if (action) {
                action(answer);
            }
        },
        WithUid({FIELD_URL_PATH, "Boat/sendthanks", FIELD_SLOT_ID, JoinWith(thank_slots, ",")}));
}

// Sends the ship off in up to two requests: the thanks, if there are any to give, and then the
// completion. The caller's action belongs to the completion and does not run on the thanks'
// answer.
void WWWManager::Start_ShipOrders(Callback action, const std::vector<std::string>& thank_slots) {
    const auto complete = [action](const engine::JSONNode& thanked) {
        // The thanks' own answer carries the profile and quest sections too.
        CallbackBase(thanked);
        // The completion is sent from inside the handler of the thanks, which keeps the two in
        // order. The lambda does not capture this, so it reaches the manager through Singleton().
        WWWManager::Singleton().CoroutineForRepeatTrue(
            [action](const engine::JSONNode& answer) {
                CallbackBase(answer);
                if (action) {
                    action(answer);
                }
            },
            WithUid({FIELD_URL_PATH, "Boat/completefull/"}));
    };
    // With nobody to thank, the first step is skipped by calling its handler directly with a null
    // node. CallbackBase therefore receives that null node here, and the completion request
    // follows at once.
    if (thank_slots.empty()) {
        complete(engine::JSONNode(nullptr));
        return;
    }
    CoroutineForRepeatTrue(complete, WithUid({FIELD_URL_PATH, "Boat/sendthanks", FIELD_SLOT_ID, JoinWith(thank_slots, ",")}));
}

// The two flags are independent: both, one or neither pair may be added to the same request. Their
// values differ in form, "1" for the speed-up and "true" for the cancelled order, so they cannot
// be built by one shared rule.
void WWWManager::Update_ShipOrders(Callback action, bool speed_up, bool notFullShip) {
    Values values = WithUid({FIELD_URL_PATH, "Boat/generate/"});
    if (speed_up) {
        values.insert(values.end(), {"speedup", "1"});
    }
    if (notFullShip) {
        values.insert(values.end(), {"order_cancel", "true"});
    }
    Coroutine(ActionThenCommon(std::move(action)), std::move(values));
}

void WWWManager::Start_DirigibleOrders(int order_id, bool bought) {
    // As a ship's crate: the local copy gives the goods up as the delivery is
    // sent, so a storage read answered before the server's answer does not
    // hand them back.
    const auto& orders = DirigibleBehaviour::orders;
    // An entry can exist for the slot and still hold no order, so both are tested before the items
    // are read. Every item of the airship's order is taken, not just the first as for a ship's
    // crate. An order that is not found changes nothing locally, and the delivery is still sent.
    if (const auto order = orders.find(order_id); order != orders.end() && order->second) {
        for (const MainManager::Item& item : order->second->items) {
            TakeDelivered(item, bought);
        }
    }
    Coroutine(&WWWManager::CallbackBase, {.repeatTrue = [] {}},
              WithUid({FIELD_URL_PATH, bought ? "Dirigible/buy_and_complete" : "Dirigible/complete", FIELD_SLOT_ID,
                       SlotNumber(order_id)}));
}

namespace {

// Builds the step for a request that turns out to be done already. There is no answer to pass on,
// so the action gets a null node and must accept one; the airship data is then loaded again. An
// empty action is skipped, but the reload still happens.
WWWManager::Action ActionThenAirshipReload(WWWManager::Callback action) {
    return [action] {
        if (action) {
            action(engine::JSONNode(nullptr));
        }
        DirigibleBehaviour::LoadData();
    };
}

}  // namespace

void WWWManager::Complete_DirigibleOrders(int order_id, Callback action) {
    // The action is copied into both handlers, not moved. Function arguments have no fixed
    // evaluation order, so moving it into one could leave the other with an empty action.
    Coroutine(ActionThenCommon(action), {.repeatTrue = ActionThenAirshipReload(action)},
              WithUid({FIELD_URL_PATH, "Dirigible/get_bonus", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

// Uses the same pair of handlers as the bonus request above: the action either sees the answer, or
// gets a null node followed by a reload.
void WWWManager::Cancel_DirigibleOrders(int order_id, Callback action) {
    Coroutine(ActionThenCommon(action), {.repeatTrue = ActionThenAirshipReload(action)},
              WithUid({FIELD_URL_PATH, "Dirigible/cancel", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::SpeedUp_DirigibleOrders(int order_id) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Dirigible/speedup", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

// Both ways of unlocking share one path; WithRuby receives bought and the finished pairs, where
// other requests choose a different path.
void WWWManager::Unlock_FishermanBox(bool bought) {
    Coroutine(&WWWManager::CallbackBase, WithRuby(WithUid({FIELD_URL_PATH, "Fishing/unlock"}), bought));
}

// The spot is sent as the number GetNameIndex gives for its server id, not as the id itself. A
// spot without a server id sends nothing.
void WWWManager::Unlock_FishingSpot(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a fishing spot unlock");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Fishing/clear/", FIELD_SPOT_ID,
                                                  std::to_string(MainManager::GetNameIndex(*serverId))}));
}

// Without a server id the method returns before any request, so neither action nor refused is
// called.
void WWWManager::Start_FishingSpot(std::uint64_t map_id, const std::string& lure, Callback action,
                                   Action refused) {
    const auto serverId = ServerIdFor(map_id, "a fishing start");
    if (!serverId) {
        return;
    }
    // An empty refused is replaced by a step that does nothing, so FailedThenSync is given a
    // callable in both cases.
    SendOptions options = FailedThenSync(refused ? std::move(refused) : Action([] {}));
    // No local step is supplied for a repeated start, so the reaction is set to a sync instead.
    // This must be set before options is moved into the call below.
    options.reactToRepeatedTrue = Reaction::Sync;
    Coroutine(ActionThenCommon(std::move(action)), std::move(options),
              WithUid({FIELD_URL_PATH, "Fishing/catch/", FIELD_SPOT_ID,
                       std::to_string(MainManager::GetNameIndex(*serverId)), FIELD_LURE_ID, lure}));
}

void WWWManager::SpeedUp_FishingSpot(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a fishing speed-up");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Fishing/speedup/", FIELD_SPOT_ID,
                                                  std::to_string(MainManager::GetNameIndex(*serverId))}));
}
