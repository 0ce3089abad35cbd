// Captains club, storybook and trade island requests.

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

using namespace WWWManagerHelpers;

// Island, slot, story and item names come from the server's configuration;
// the query writer pastes values as they are, so each is encoded (Enc) here.

// --- captains club, storybook, trade islands ------------------------------------------------------

void WWWManager::CaptainsClub_Get(Callback callback) {
    CoroutineReloadable(std::move(callback), {.dontParseByLocalServer = true},
                        WithUid({FIELD_URL_PATH, "Regatta/get"}));
}

void WWWManager::CaptainsClub_BuyItem(const std::string& itemName, Callback callback) {
    // The wrapper runs the caller's callback first and CallbackBase after it, and is never empty
    // itself, so CallbackBase also runs when no callback was given.
    Callback wrapper = ActionThenCommon(std::move(callback));
    // The same wrapper serves both roads. On a repeated true it gets a null node, so the callback
    // must cope with an answer that has no content.
    Coroutine(wrapper, {.repeatTrue = NullTo(wrapper)},
              WithUid({FIELD_SNAME, Enc(itemName), FIELD_URL_PATH, "Regatta/captainclub_purchase"}));
}

// An empty refused action is replaced by one that does nothing, so FailedThenSync always receives
// something it can call.
void WWWManager::Storybook_StartStory(const std::string& story_id, Callback callback, Action refused) {
    // A refused start leaves the story unstarted: the re-synchronisation
    // shows what the server holds instead of a story waiting for its quests.
    SendOptions options = FailedThenSync(refused ? std::move(refused) : Action([] {}));
    // A repeated true also re-synchronises, so the story's state is read from the server instead
    // of being assumed here.
    options.reactToRepeatedTrue = Reaction::Sync;
    Coroutine(std::move(callback), std::move(options),
              WithUid({"story_id", Enc(story_id), FIELD_URL_PATH, "Storybook/start"}));
}

void WWWManager::Island_Trade(const std::string& islandId, const std::string& slotId, Callback callback,
                              const MainManager::Item& given, const MainManager::Item& received) {
    // The names and amounts are copied out because the items are only references, which may be
    // gone by the time the request settles.
    const std::string givenId = given.name_id;
    const int givenCount = given.amount();
    const std::string receivedId = received.name_id;
    const int receivedCount = received.amount();
    // The callback is copied, not moved: the repeat action captures it too, and the order in which
    // arguments are evaluated is not fixed, so a move could leave that capture empty.
    Coroutine(callback,
              {.repeatTrue =
                   [callback, givenId, givenCount, receivedId, receivedCount] {
                       // Runs before the storage changes below, so a callback that reads the local
                       // inventory here still sees the amounts from before the trade.
                       if (callback) {
                           callback(engine::JSONNode(nullptr));
                       }
                       // A repeated true brings no contents to correct the local copy, so the
                       // trade is booked by hand: giving 3 of one item for 1 of another changes
                       // the copy by -3 and +1.
                       ChangeLocalInventory(givenId, -givenCount);
                       ChangeLocalInventory(receivedId, receivedCount);
                   }},
              WithUid({"island_id", Enc(islandId), FIELD_SLOT_ID, Enc(slotId), FIELD_URL_PATH, "Islands/buy"}));
}

void WWWManager::Island_TradeSpeedup(const std::string& islandId, const std::string& slotId, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback),
                           WithUid({"island_id", Enc(islandId), FIELD_SLOT_ID, Enc(slotId), FIELD_URL_PATH, "Islands/speedup"}));
}

void WWWManager::Island_KeyExchange(const std::string& name_id, Callback callback,
                                    const MainManager::Item& needMaterial) {
    // Copied for the same reason as in Island_Trade: the repeat action may run after the
    // referenced item is gone.
    const std::string materialId = needMaterial.name_id;
    const int materialCount = needMaterial.amount();
    // The callback is needed twice here as well, once for the normal answer and once inside the
    // repeat action, so it must not be moved.
    Coroutine(callback,
              {.repeatTrue =
                   [callback, materialId, materialCount] {
                       if (callback) {
                           callback(engine::JSONNode(nullptr));
                       }
                       // Only the material given is booked, since the call carries no item for
                       // what comes back.
                       ChangeLocalInventory(materialId, -materialCount);
                   }},
              WithUid({"exchange", Enc(name_id), FIELD_URL_PATH, "Islands/get_keys"}));
}

void WWWManager::Island_TreasureFind(const std::string& islandId, Callback callback) {
    // Unlike the trade, a repeated true does not call the callback with null; it starts a
    // synchronisation, which fetches the state from the server.
    Coroutine(std::move(callback), {.reactToRepeatedTrue = Reaction::Sync},
              WithUid({"island_id", Enc(islandId), FIELD_URL_PATH, "Islands/treasure_find"}));
}

void WWWManager::Island_TreasureReward(const std::string& islandId, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback),
                           WithUid({"island_id", Enc(islandId), FIELD_URL_PATH, "Islands/collect_treasure_reward"}));
}

void WWWManager::Island_TreasureSpeedup(const std::string& islandId, Callback callback) {
    // Passes no options, so a repeated true gets whatever Coroutine does by default, unlike the
    // trade speed-up above.
    Coroutine(std::move(callback), WithUid({"island_id", Enc(islandId), FIELD_URL_PATH, "Islands/treasure_speedup"}));
}
