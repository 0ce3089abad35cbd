// Remove, cancel, visitor, move, mine and market-stand requests.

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
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/net/local/LocalPlayerMap.h"
#include "src/net/local/TreeController.h"

using namespace WWWManagerHelpers;

// --- remove, cancel, visitor, move, mine, market stand -------------------------------------------------

namespace {

// A visitor's map id is the visitors' base plus the visitor id, so visitor 7 is looked up at base
// + 7. The id is widened to 64 bits before the addition. Callers must expect null when no such
// object is on the map.
VisitorBehaviour* VisitorOnMap(int visitor_id) {
    return MapObjectsManager::GetMapObject<VisitorBehaviour>(MapObjectsManager::MAP_ID_VISITORS +
                                                             static_cast<std::uint64_t>(visitor_id));
}

}  // namespace

// Removes a tree at home, or helps to remove one on a visited friend's map. The movings are held
// before the request and passed to CallbackMoving on both outcomes, a normal answer and a repeated
// one. The server id is part of the path and not a pair of its own.
void WWWManager::Remove_Tree(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                             const std::optional<HelpBubble>& data, bool isTutorial) {
    HoldMovings(movings);
    // A help bubble brings its own server id, which is used without a lookup; otherwise the id
    // comes from the map id. An empty id is refused as well, because it would leave the path
    // without its last part.
    const std::optional<std::string> serverId = data ? std::optional<std::string>(data->server_id)
                                                     : ServerIdFor(map_id, "a tree removal");
    if (!serverId || serverId->empty()) {
        return;
    }
    const bool visiting = IsVisiting();
    Values values = WithUid({FIELD_URL_PATH, (visiting ? "Tree/help_remove_tree/" : "Tree/remove/") + *serverId});
    if (visiting) {
        values.insert(values.end(), {FIELD_FRIEND_UID, MainManager::Singleton()->visiting_uid});
    }
    if (const auto& info = HelpUIBehaviour::info) {
        // The two flags work in opposite directions. On a visit the pair is sent when getThankTree
        // is set; at home it is sent when sendThankTree is not set. With no help info it is never
        // sent.
        if ((visiting && info->getThankTree) || (!visiting && !info->sendThankTree)) {
            values.insert(values.end(), {"parcel_points", "1"});
        }
    }
    if (isTutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    // The pairs are copied because values is moved into the request, while the step for a repeated
    // removal still needs them later.
    const Values sent = values;
    const std::string id = *serverId;
    Coroutine(
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        {.repeatTrue =
             [movings, sent, id] {
                 CallbackMoving(movings);
                 // If the pairs cannot be turned into a map, an empty one is used. The id is then
                 // added by hand, since the request carries it only in its path and chopdown would
                 // not find it among the pairs.
                 auto pairs = GetUrlParamsFromValues(sent).value_or(std::map<std::string, std::string>{});
                 pairs["id"] = id;
                 TreeController::chopdown(pairs);
             }},
        std::move(values));
    // The mapping goes as soon as the request is handed over, not when it is answered. The
    // handlers do not depend on it, because they hold their own copy of the id.
    map_id_server_id.erase(map_id);
}

void WWWManager::Remove_Hurdle(std::uint64_t map_id, const std::string& name_id,
                               const std::vector<std::uint64_t>& movings) {
    HoldMovings(movings);
    // One handler serves both outcomes, so it must work with a null node as well as with a real
    // answer.
    Callback callback = [movings](const engine::JSONNode& answer) {
        CallbackBase(answer);
        CallbackMoving(movings);
    };
    Coroutine(callback,
              {.repeatTrue =
                   [callback] {
                       // Runs the common handling and the movings' callback first, before the
                       // inventory is asked for.
                       callback(engine::JSONNode(nullptr));
                       // The null node brings no inventory counts, so the inventory is loaded
                       // again after a repeated removal.
                       WWWManager::Singleton().LoadInventory(nullptr, true, false);
                   }},
              WithUid({FIELD_URL_PATH, "Map/clear_hurdles", "hurdles_map_id",
                       std::to_string(static_cast<std::int64_t>(map_id - MapObjectsManager::MAP_ID_HURDLES)), "hurdles_type_id",
                       std::to_string(MainManager::GetNameIndex(name_id))}));
}

void WWWManager::Remove_Grass(std::uint64_t map_id, bool bought) {
    // The zone number is the map id's distance from the grass base, so base + 4 looks up zone 4.
    // The subtraction is unsigned and wraps for an id below the base; the signed cast turns that
    // into a negative number, so base - 1 looks up -1.
    const auto found = MainManager::lands_info.find(static_cast<int>(static_cast<std::int64_t>(map_id - MapObjectsManager::MAP_ID_GRASS)));
    if (found == MainManager::lands_info.end()) {
        engine::Log::Warning("WWWManager: a land zone without its configuration is not opened on the server");
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, bought ? "Tasks/buy_all" : "Tasks/have_charge_batch",
                                                  FIELD_QUEST_ID, found->second.server_id}));
}

// Takes an object off the map, into the inventory or as a sale. The callback belongs to the
// inventory case: when inventory is false it is not called. With plant set, the local map item and
// the id mapping are both kept.
void WWWManager::Remove(std::uint64_t map_id, Action callback, const std::optional<std::vector<std::uint64_t>>& movings,
                        bool inventory, bool plant) {
    // The id is checked before anything is held or any wait is started, so the early return leaves
    // nothing to undo.
    const auto serverId = ServerIdFor(map_id, "a removal");
    if (!serverId) {
        return;
    }
    if (movings) {
        HoldMovings(*movings);
    }
    if (inventory) {
        InventoryUIBehaviour::StartWaitRequest();
    }
    const std::string id = *serverId;
    Coroutine(
        [movings, callback, inventory](const engine::JSONNode& answer) {
            CallbackBase(answer);
            if (movings) {
                CallbackMoving(*movings);
            }
            if (inventory && callback) {
                callback();
            }
        },
        {.repeatTrue =
             [movings, callback, inventory, plant, id] {
                 if (movings) {
                     CallbackMoving(*movings);
                 }
                 if (inventory) {
                     // The name is read while the item is still on the local map; the removal
                     // further down must stay after this lookup. The count goes up by 1 only if a
                     // name is found.
                     if (const auto name = LocalPlayerMap::ItemSname(id)) {
                         ChangeLocalInventory(*name, 1);
                     }
                 }
                 if (!plant && LocalServer::map) {
                     LocalServer::map->removeMapItem(id);
                 }
                 if (inventory && callback) {
                     callback();
                 }
             }},
        WithUid({FIELD_URL_PATH, "Map/remove/" + id, "sell_item", inventory ? "0" : "1"}));
    // Follows the same rule as the local map item: a removed plant leaves its object's mapping in
    // place for later requests.
    if (!plant) {
        map_id_server_id.erase(map_id);
    }
}

void WWWManager::Cancel_OrdersBoard(int order_id, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, "Orderdesk/cancel", FIELD_SLOT_ID, SlotNumber(order_id)});
    AppendSeasonEventPairs(values);
    LocalServerCoroutine("orderdesk_get_bonus", ActionThenCommon(std::move(action)), false, std::move(values));
}

void WWWManager::Cancel_Visitor(const std::string& /*name_id*/, int visitor_id) {
    // The offer id is the visitor id behind an "n", so visitor 7 is sent as "n7".
    Values values = WithUid({FIELD_URL_PATH, "Neighbors/discard_offer", "offer_id", "n" + std::to_string(visitor_id)});
    // The local copy keeps its offer either way (the offer is not marked used).
    const Action repeatTrue = VisitorOnMap(visitor_id) != nullptr ? Action([] {}) : Action();
    Coroutine(&WWWManager::CallbackBase, {.repeatTrue = repeatTrue}, std::move(values));
}

// Sells goods to a visitor and feeds the deal into the coop event. Everything read from values
// must be read before it is moved into the request, and the visitor's product is copied out so
// that it no longer depends on the map object.
void WWWManager::Deal_Visitor(const std::string& /*name_id*/, int visitor_id, bool bought, bool isTutorial) {
    Values values = WithUid({FIELD_URL_PATH, bought ? "Neighbors/buy_and_accept" : "Neighbors/accept_offer", "offer_id",
                             "n" + std::to_string(visitor_id)});
    if (isTutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    // The counter is read before and after the response is generated; if it went from 2 to 3, this
    // deal is one whose answer must be checked. Reading it any later would hide the change.
    const int waitingBefore = CoopEventBehaviour::waitTaskDataRequestCount;
    const std::optional<engine::JSONNode> local = CoopEventBehaviour::GenerateRegattaTaskResponse(
        GetUrlParamsFromValues(values).value_or(std::map<std::string, std::string>{}));
    const bool waitsForTask = CoopEventBehaviour::waitTaskDataRequestCount > waitingBefore;
    const VisitorBehaviour* visitor = VisitorOnMap(visitor_id);
    std::optional<MainManager::Item> product;
    if (visitor != nullptr && visitor->data() != nullptr && !visitor->data()->product.name_id.empty()) {
        product = visitor->data()->product;
    }
    // A tutorial deal counts as not ready: no goods are taken locally and no step for a repeated
    // deal is set.
    const bool visitorReady = visitor != nullptr && visitor->data() != nullptr && !isTutorial;
    Callback callback = [waitsForTask, local](const engine::JSONNode& answer) {
        CallbackBase(answer);
        if (waitsForTask) {
            // The check runs after the common handling and compares against the locally generated
            // response, or a default node if none was generated.
            CoopEventBehaviour::CheckTaskResponse(answer, local.value_or(engine::JSONNode()), true);
        }
    };
    Action repeatTrue;
    if (visitorReady) {
        // The local copy gives the goods up as the deal is sent, not when it
        // is answered: a storage read it answers in between (the tap on the
        // next visitor) would otherwise hand back goods already sold. The
        // answer's counts then overwrite the copy; a resent copy answered as
        // done has nothing left to take.
        if (product) {
            TakeDelivered(*product, bought);
        }
        repeatTrue = [] {};
    }
    Coroutine(std::move(callback), {.repeatTrue = repeatTrue}, std::move(values));
    // The local progress is applied without waiting for the server's answer, and only while the
    // map objects' manager exists.
    if (local && MapObjectsManager::Singleton() != nullptr) {
        engine::RoutineScheduler::Start(ApplyAfterTwoFrames(*local));
    }
}

// The node is taken by value so that the coroutine keeps its own copy across the waits. The
// caller's local value is gone by the time the second frame ends, and a reference to it would
// dangle.
engine::Routine WWWManager::ApplyAfterTwoFrames(engine::JSONNode progress) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    CoopEventBehaviour::OnGetGeneratedRegattaTaskResponse(progress);
}

// The bubble is identified by three values together, the friend's uid, its server id and its key,
// all taken from data.
void WWWManager::Cancel_Help(const HelpBubble& data) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Guest/remove_help", FIELD_FRIEND_ID, data.friendUid,
                                                  FIELD_ID, data.server_id, FIELD_HELP_KEY, data.key}));
}

void WWWManager::Move(const BuyMapObject& mapObject, bool isRotation, bool isRotated) {
    const auto serverId = ServerIdFor(mapObject.mapId, "a move");
    if (!serverId) {
        return;
    }
    // The tile is converted to server coordinates first, and the object's name and rotation take
    // part in the conversion. Sending the raw tile would skip that step.
    const engine::Vector2Int server =
        GetCoordinates_Server(mapObject.tile.x, mapObject.tile.y, mapObject.nameId, mapObject.rotated);
    Values values = WithUid({FIELD_URL_PATH, "Map/update/" + *serverId, FIELD_X, std::to_string(server.x), FIELD_Y,
                             std::to_string(server.y)});
    // A plain move leaves "corner" out. For a rotation its value comes from the isRotated
    // argument, not from mapObject.rotated, so a caller has to keep the two in agreement.
    if (isRotation) {
        values.insert(values.end(), {"corner", isRotated ? "1" : "0"});
    }
    Coroutine(&WWWManager::CallbackBase, std::move(values));
}

void WWWManager::Start_Mine(const std::string& tool_name_id, Callback action) {
    // Like a fishing start, this supplies no local step for a repeated request and sets the sync
    // reaction instead.
    Coroutine(ActionThenCommon(std::move(action)), {.reactToRepeatedTrue = Reaction::Sync},
              WithUid({FIELD_URL_PATH, "Crafting/mine", "tool", tool_name_id}));
}

void WWWManager::Speedup_Mine() { Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Crafting/mine_speedup"})); }

// Puts goods on a market slot. Unlike most handlers here, the caller's callback sees the answer
// before CallbackBase does.
void WWWManager::Place_MarketStand(const MarketOrder& order, Callback callback) {
    Values values = WithUid({FIELD_URL_PATH, "Market/add_product", FIELD_SLOT_ID, SlotNumber(order.order_id),
                             "product_sname", order.item.name_id, "product_count", std::to_string(order.item.amount()),
                             "total_cost", std::to_string(order.price.amount())});
    if (order.hasPromo) {
        values.insert(values.end(), {"advertise", "1"});
    }
    // The id and count are copied because order is a reference and may be gone when the later step
    // runs.
    const std::string itemId = order.item.name_id;
    const int itemCount = order.item.amount();
    Coroutine(
        [callback](const engine::JSONNode& answer) {
            if (callback) {
                callback(answer);
            }
            CallbackBase(answer);
        },
        {.repeatTrue =
             [callback, itemId, itemCount] {
                 // A repeated placement has no counts to apply, so the goods are taken off
                 // locally: 5 pieces change the count by -5. This comes before the callback, which
                 // therefore sees the reduced inventory and gets a null node.
                 ChangeLocalInventory(itemId, -itemCount);
                 if (callback) {
                     callback(engine::JSONNode(nullptr));
                 }
             }},
        std::move(values));
}

// Sends the item, amount and price again along with the slot, under other field names than
// Place_MarketStand uses: "amount" and "cost" here, "product_count" and "total_cost" there.
void WWWManager::Promote_MarketStand(const MarketOrder& order) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Market/add_advertise", FIELD_SLOT_ID, SlotNumber(order.order_id), FIELD_SNAME,
                       order.item.name_id, "amount", std::to_string(order.item.amount()), "cost",
                       std::to_string(order.price.amount())}));
}

// No local step returns the goods here; a successful answer goes to CallbackBase, and failed is
// handed to FailedThenSync.
void WWWManager::Remove_MarketStand(int order_id, Action failed) {
    Coroutine(&WWWManager::CallbackBase, FailedThenSync(std::move(failed)),
              WithUid({FIELD_URL_PATH, "Market/cancel_product", FIELD_SLOT_ID, SlotNumber(order_id)}));
}
