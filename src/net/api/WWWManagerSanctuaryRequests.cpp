// Sanctuary requests.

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
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"

using namespace WWWManagerHelpers;

// --- sanctuary -------------------------------------------------------------------------------------

namespace {

// Away from the farm scene there is no sanctuary to ask; the data is marked
// stale so the farm's next set-up loads it again.
void SanctuaryReload() {
    // GetSanctuaryData is called on the live manager, so the pointer is fetched anew at each call
    // and not captured. These helpers run from handlers that fire long after the request was sent,
    // when the scene may have changed.
    if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton()) {
        sanctuary->GetSanctuaryData();
    } else {
        SanctuaryManager::isDataInited = false;
    }
}

// Refreshes one animal's order when the sanctuary is live. Without it the single animal cannot be
// remembered, so the flag for the whole data is cleared and the next load covers this animal too.
void SanctuaryNewAnimalOrder(const std::string& animal) {
    if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton()) {
        sanctuary->GetOrderForAnimal(animal);
    } else {
        SanctuaryManager::isDataInited = false;
    }
}

// Tells the caller that its request has ended without an answer to read, by handing it a null
// node. Every action passed to the order requests must therefore cope with a null node as well as
// a real answer. An empty action is skipped.
void NullToAction(const WWWManager::Callback& action) {
    if (action) {
        action(engine::JSONNode(nullptr));
    }
}

}  // namespace

// This load goes through CoroutineReloadable, which sets its own maxSentCount, while the order
// requests below use Coroutine and keep the default.
void WWWManager::LoadSanctuaryData(Callback action) {
    CoroutineReloadable(ActionThenCommon(std::move(action)),
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "WildSanctuary/get"}));
}

void WWWManager::Complete_SanctuaryOrders(int order_id, bool bought, Callback action, bool isTutorial, Action refused) {
    Values values = WithUid({FIELD_URL_PATH, "WildSanctuary/complete_leo", FIELD_SLOT_ID, SlotNumber(order_id)});
    // Values is a flat list in which each key is followed by its value, so entries go in as pairs.
    // A flag that does not hold is left out altogether and is not sent as "0".
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    if (isTutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    // The order as sent: the delivery empties its slot before any answer, so
    // the correction of a copy already executed reads this one.
    const auto found = SanctuaryOrdersManager::orders.find(order_id);
    // The shared pointer keeps the order alive after its slot is emptied. It shares the object and
    // does not copy it, so code that edited an order in place would also change what is corrected
    // here. It is null when the id has no order, and the correction then only answers and reloads.
    const std::shared_ptr<const SanctuaryOrdersManager::Order> taken =
        found != SanctuaryOrdersManager::orders.end() ? found->second : nullptr;
    // With an empty refused, FailedThenSync returns plain options: a refusal then neither calls
    // anything back nor starts a synchronisation from here.
    SendOptions options = FailedThenSync(std::move(refused));
    // Runs for a copy of the request that was already executed, where no usable answer exists. The
    // caller is released first, then the local totals are brought in line with the delivery, and
    // the reload comes last. The action is captured by copy because the normal answer path below
    // needs it too.
    options.repeatTrue = [action, taken, bought, isTutorial] {
        NullToAction(action);
        if (taken) {
            // A tutorial delivery takes no items here but still pays out. An order worth 50 coins
            // and 10 experience adds 50 and 10 in both cases; outside the tutorial each of its
            // items also goes through TakeDelivered.
            if (!isTutorial) {
                for (const MainManager::Item& item : taken->items) {
                    TakeDelivered(item, bought);
                }
            }
            LocalServer::changePlayerCoins(taken->coins);
            LocalServer::changePlayerXP(taken->xp);
        }
        SanctuaryReload();
    };
    Coroutine(ActionThenCommon(action), std::move(options), std::move(values));
}

void WWWManager::Cancel_SanctuaryOrders(int order_id, Callback action, Action refused) {
    SendOptions options = FailedThenSync(std::move(refused));
    // A cancelled order has no items or rewards to correct, so answering the caller and reloading
    // is enough; the slot's new state comes with the reload.
    options.repeatTrue = [action] {
        NullToAction(action);
        SanctuaryReload();
    };
    Coroutine(ActionThenCommon(action), std::move(options),
              WithUid({FIELD_URL_PATH, "WildSanctuary/cancel", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::SpeedUp_SanctuaryOrders(int order_id, Callback action, Action refused) {
    SendOptions options = FailedThenSync(std::move(refused));
    options.repeatTrue = [action] {
        NullToAction(action);
        SanctuaryReload();
    };
    Coroutine(ActionThenCommon(action), std::move(options),
              WithUid({FIELD_URL_PATH, "WildSanctuary/speedup", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

// A refusal here calls refused and nothing more: unlike the order requests, it does not go through
// FailedThenSync, so no synchronisation follows.
void WWWManager::SanctuaryAnimal_Unlock(const std::string& animal, Callback action, Action refused) {
    SendOptions options;
    if (refused) {
        options.failure = [refused](const engine::JSONNode&) { refused(); };
    }
    // CoroutineForRepeatTrue fills in repeatTrue itself, so none is set above. On a repeat the
    // wrapped callback receives the null node, whereas the order requests hand it to the bare
    // action.
    CoroutineForRepeatTrue(ActionThenCommon(std::move(action)), std::move(options),
                           WithUid({FIELD_URL_PATH, "WildSanctuary/unlock_animal", FIELD_SNAME, animal}));
}

void WWWManager::SanctuaryAnimal_GetOrder(const std::string& animal, Callback action) {
    // Animal orders are addressed by the animal's name in the slot field, where the other orders
    // send a slot number. A repeat only answers with null and asks for nothing again, so the
    // caller decides what to do next.
    Coroutine(ActionThenCommon(action), {.repeatTrue = [action] { NullToAction(action); }},
              WithUid({FIELD_URL_PATH, "WildSanctuary/get_animal", FIELD_SLOT_ID, animal}));
}

void WWWManager::Complete_SanctuaryAnimalOrders(const std::string& animal, bool bought, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, "WildSanctuary/complete_animal", FIELD_SLOT_ID, animal});
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    // The delivery marked its order completed and credited its pinecones
    // before any answer: a refusal ends the wait, then the sanctuary's reload
    // brings the order and the pinecones back while the re-synchronisation
    // takes back the rest.
    SendOptions options = FailedThenSync([action] {
        // The waiting caller is answered before the reload starts, and both come before the
        // synchronisation that FailedThenSync adds after this function.
        NullToAction(action);
        SanctuaryReload();
    });
    // The order as sent: a reload or a new order may replace it before a
    // copy already executed is corrected.
    const auto found = SanctuaryAnimalOrdersManager::orders.find(animal);
    // Null when the animal has no order in the map. The repeat then skips the corrections but
    // still asks for the animal's next order.
    const std::shared_ptr<const SanctuaryAnimalOrdersManager::Order> taken =
        found != SanctuaryAnimalOrdersManager::orders.end() ? found->second : nullptr;
    options.repeatTrue = [action, animal, bought, taken] {
        NullToAction(action);
        if (taken) {
            const SanctuaryAnimalOrdersManager::Order* order = taken.get();
            for (const MainManager::Item& item : order->items) {
                TakeDelivered(item, bought);
            }
            // Only coins and experience are credited here. With bonuses of 30 coins, 5 xp and 2 of
            // another name, the player gains 30 and 5 and the third entry is passed over.
            // Pinecones were already credited by the delivery, so adding them here would count
            // them twice.
            for (const MainManager::Item& bonus : order->bonuses) {
                if (bonus.name_id == "coins") {
                    LocalServer::changePlayerCoins(bonus.amount());
                } else if (bonus.name_id == "xp") {
                    LocalServer::changePlayerXP(bonus.amount());
                }
            }
        }
        SanctuaryNewAnimalOrder(animal);
    };
    Coroutine(ActionThenCommon(action), std::move(options), std::move(values));
}

void WWWManager::Cancel_SanctuaryAnimalOrders(const std::string& animal, Callback action) {
    // The action is wrapped and not passed on directly, for two reasons: it expects a node, and
    // the wrapper is never empty, so a refusal starts the synchronisation even when the caller
    // gave no action.
    SendOptions options = FailedThenSync([action] { NullToAction(action); });
    options.repeatTrue = [action, animal] {
        NullToAction(action);
        SanctuaryNewAnimalOrder(animal);
    };
    Coroutine(ActionThenCommon(action), std::move(options),
              WithUid({FIELD_URL_PATH, "WildSanctuary/cancel_animal", FIELD_SLOT_ID, animal}));
}

void WWWManager::SpeedUp_SanctuaryAnimalOrders(const std::string& animal, Action refused) {
    // The wait was ended before any answer: a refusal gives the price back,
    // then the sanctuary's reload restores the wait while the
    // re-synchronisation sets the wallet.
    SendOptions options = FailedThenSync([refused] {
        if (refused) {
            refused();
        }
        SanctuaryReload();
    });
    // The wait has already ended locally, so success needs only the common callback and the caller
    // gets no callback of its own.
    Coroutine(&WWWManager::CallbackBase, std::move(options),
              WithUid({FIELD_URL_PATH, "WildSanctuary/speedup_animal", FIELD_SLOT_ID, animal}));
}
