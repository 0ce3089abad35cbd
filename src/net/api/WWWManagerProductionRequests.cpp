// Complete, start, upgrade and unlock-slot requests.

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
#include "src/farm/production/ChefBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/net/local/LocalPlayerInventory.h"

using namespace WWWManagerHelpers;

// --- complete, start, upgrade, unlock slots ----------------------------------------------------------

namespace {

// "tz", "y", "m", "d" from one reading of the device's clock.
void AppendDeviceDatePairs(WWWManager::Values& values) {
    // The clock is read once and all three date parts come from that value, so they cannot
    // straddle midnight. tm counts years from 1900 and months from 0: for 5 March 2024 it holds
    // 124, 2 and 5, which are sent as "2024", "3" and "5", without leading zeros. The offset is
    // rounded to whole minutes, so 330.0 becomes "330".
    const std::tm date = LocalDate();
    const long offset = std::lround(TimezoneConfig::DeviceOffsetMinutes());
    values.insert(values.end(), {"tz", std::to_string(offset), "y", std::to_string(date.tm_year + 1900), "m",
                                 std::to_string(date.tm_mon + 1), "d", std::to_string(date.tm_mday)});
}

}  // namespace

// The building must have a server id; without one nothing is sent. The two paths carry the same
// pairs, so bought changes only the path.
void WWWManager::Complete_Production(std::uint64_t map_id, bool bought) {
    const auto serverId = ServerIdFor(map_id, "a construction completion");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, bought ? "Crafting/buy_and_build" : "Crafting/complete_build",
                                                  FIELD_BUILDING_ID, *serverId}));
}

// Takes no bought flag and uses a single path, the same one Complete_Production uses when bought
// is false.
void WWWManager::Complete_ProductionByRuby(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a construction completion");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Crafting/complete_build", FIELD_BUILDING_ID, *serverId}));
}

// The building is looked up by map id, but the recipe name goes out as given, without any check
// here. If the lookup fails the method returns quietly, and the caller gets no signal that the
// recipe was not queued.
void WWWManager::Start_Production(std::uint64_t map_id, const std::string& recipe_name_id, bool bought) {
    const auto serverId = ServerIdFor(map_id, "a recipe start");
    if (!serverId) {
        return;
    }
    LocalServerCoroutine("crafting_add_to_queue", &WWWManager::CallbackBase, false,
                         WithUid({FIELD_URL_PATH, bought ? "Crafting/buy_and_start" : "Crafting/add_to_queue",
                                  FIELD_BUILDING_ID, *serverId, "recipe_sname", recipe_name_id}));
}

void WWWManager::Start_OrdersBoard(int order_id, bool bought) {
    Values values = WithUid({FIELD_URL_PATH, bought ? "Orderdesk/buy_and_complete" : "Orderdesk/complete",
                             FIELD_SLOT_ID, SlotNumber(order_id)});
    // The season pairs are appended to the finished order pairs and must be in place before values
    // is moved into the call.
    AppendSeasonEventPairs(values);
    LocalServerCoroutine("orderdesk_buy_and_complete", &WWWManager::CallbackBase, false, std::move(values));
}

void WWWManager::Complete_OrdersBoard(int order_id, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, "Orderdesk/get_bonus", FIELD_SLOT_ID, SlotNumber(order_id)});
    AppendSeasonEventPairs(values);
    // Sent once: the list is handed over and cleared.
    const auto dropped = std::exchange(OrderBoardBehaviour::dropMaterialList, std::nullopt);
    // An unset list and an empty one are treated alike: no "bdrop" pair is sent. With the entries
    // "a" and "b" the value is "a,b".
    if (dropped && !dropped->empty()) {
        values.insert(values.end(), {"bdrop", JoinWith(*dropped, ",")});
    }
    LocalServerCoroutine("orderdesk_get_bonus", ActionThenCommon(std::move(action)), false, std::move(values));
}

void WWWManager::Complete_Achievement(const std::string& name_id) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Achievement/get_bonus", "mastery_id", name_id}));
}

// Completes one chef order and sends the device's date with it. The answer's handler is built once
// and moved into whichever of the two sends applies; the early return keeps the moved-from handler
// from being used again.
void WWWManager::Complete_Chef(int order_id, bool bought, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, bought ? "Chef/buy_and_completesub" : "Chef/completesub", FIELD_SLOT_ID,
                             "slot_" + std::to_string(order_id)});
    AppendDeviceDatePairs(values);
    // The common handling comes first and the caller's action second, so the action runs when the
    // answer has already been through CallbackBase.
    Callback callback = [action](const engine::JSONNode& answer) {
        CallbackBase(answer);
        if (action) {
            action(answer);
        }
    };
    // Without chef data there is no order to read an item from, so the request goes out with no
    // step for a repeated completion.
    if (!ChefBehaviour::HasData()) {
        Coroutine(std::move(callback), std::move(values));
        return;
    }
    Coroutine(std::move(callback),
              {.repeatTrue =
                   [action, order_id] {
                       // A repeated completion brings no answer to hand on, so the action must
                       // cope with a null node.
                       if (action) {
                           action(engine::JSONNode(nullptr));
                       }
                       // The item is looked up when this step runs, not when the request is sent,
                       // so the order may be gone by then; in that case the local inventory is
                       // left as it is. An order for 3 pieces changes the local count by -3.
                       const auto item = ChefBehaviour::OrderFirstItem(order_id);
                       if (!item) {
                           return;
                       }
                       // Bought or not, the order took its own count: a bought
                       // completion added the missing part first.
                       ChangeLocalInventory(item->name_id, -item->amount());
                   }},
              std::move(values));
}

// The slot is sent with a prefix, so slot 4 becomes "slot_4". Upgrade_MarketStand below sends the
// bare number instead.
void WWWManager::UnlockSlots_Production(std::uint64_t map_id, int slot) {
    const auto serverId = ServerIdFor(map_id, "a slot unlock");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Crafting/unlock_slot", FIELD_BUILDING_ID, *serverId,
                                                  FIELD_SLOT_ID, "slot_" + std::to_string(slot)}));
}

// Builds the same pairs as UnlockSlots_Production, under a different path.
void WWWManager::Upgrade_AnimalHouse(std::uint64_t map_id, int slot) {
    const auto serverId = ServerIdFor(map_id, "an animal house upgrade");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Rarebuildings/unlock_slot", FIELD_BUILDING_ID,
                                                  *serverId, FIELD_SLOT_ID, "slot_" + std::to_string(slot)}));
}

// Works from the names it is given and not from a map id, so there is no server id lookup that
// could stop the request.
void WWWManager::Upgrade_Production(const std::string& sname, const std::string& type) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Crafting/upgrade", FIELD_SNAME, sname, "type", type}));
}

void WWWManager::Upgrade_Storage(const std::string& name_id, bool bought) {
    const std::vector<std::string> parts = SplitUnderscore(name_id);
    // The storage type is the second part of the split name: parts "x" and "y" send "y". The size
    // test guards the index, and a name with fewer than two parts sends an empty type.
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, bought ? "Sklad/buy_and_upgrade" : "Sklad/upgrade", "storage_type",
                       parts.size() > 1 ? parts[1] : std::string()}));
}

// The caller's only hook is failed, which goes into FailedThenSync; a successful answer is seen by
// CallbackBase alone.
void WWWManager::Upgrade_MarketStand(int slot, Action failed) {
    Coroutine(&WWWManager::CallbackBase, FailedThenSync(std::move(failed)),
              WithUid({FIELD_URL_PATH, "Market/unlock_slot", FIELD_SLOT_ID, std::to_string(slot)}));
}
