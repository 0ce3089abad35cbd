// Feature unlock requests.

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

using namespace WWWManagerHelpers;

// --- feature unlocks ----------------------------------------------------------------------------------

namespace {

// A local map id, not what the server is sent: Unlock_Mine has ServerIdFor turn it into the
// building id for the request.
constexpr std::uint64_t kMapIdMine = 1;

// The shared way out for unlocks whose caller needs no word back. CallbackBase handles the answer,
// and no failure or repeat handler is attached, so an unlock that must undo something on refusal
// cannot use it as it stands.
void SendUnlock(WWWManager& self, WWWManager::Values values) {
    self.Coroutine(&WWWManager::CallbackBase, std::move(values));
}

}  // namespace

void WWWManager::Unlock_Mine(bool bought) {
    const auto serverId = ServerIdFor(kMapIdMine, "the mine unlock");
    // Without a server id there is no building to name, so nothing is sent and the caller is not
    // told.
    if (!serverId) {
        return;
    }
    // The mine states the payment through the choice of path, where the other paid unlocks go
    // through WithRuby.
    SendUnlock(*this, WithUid({FIELD_URL_PATH, bought ? "Crafting/buy_and_build" : "Crafting/complete_build",
                               FIELD_BUILDING_ID, *serverId}));
}

void WWWManager::Unlock_ShipOrders(bool bought, Callback afterUnlocked) {
    Values values = WithRuby(WithUid({FIELD_URL_PATH, "Boat/unlock"}), bought);
    // An empty afterUnlocked must not reach the lambda below, which calls it without a test.
    if (!afterUnlocked) {
        SendUnlock(*this, std::move(values));
        return;
    }
    Coroutine(
        [after = std::move(afterUnlocked)](const engine::JSONNode& answer) {
            // The common handling comes first, so afterUnlocked runs when CallbackBase has already
            // dealt with the same answer.
            CallbackBase(answer);
            after(answer);
        },
        std::move(values));
}

void WWWManager::Unlock_Fishing(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Fishing/unlock"}), bought));
}

// The server learns no ruby payment for these two; the flag is kept for the callers.
void WWWManager::Unlock_CoopHouse(bool /*bought*/) { SendUnlock(*this, WithUid({FIELD_URL_PATH, "Coop/unlock"})); }

void WWWManager::Unlock_IslandAdventure(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Islands/unlock"}), bought));
}

// The request is the same whether bought is true or false, as for the coop house.
void WWWManager::Unlock_Dirigible(bool /*bought*/) { SendUnlock(*this, WithUid({FIELD_URL_PATH, "Dirigible/unlock"})); }

void WWWManager::Unlock_WildSanctuary(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "WildSanctuary/unlock"}), bought));
}

void WWWManager::Unlock_Island(const std::string& islandId, bool bought) {
    // Starts from the user entries alone and adds the path and island afterwards, so any ruby
    // entry stands before them. The pairs are found by key, and each key must keep its value right
    // behind it.
    Values values = WithRuby(WithUid({}), bought);
    values.insert(values.end(), {FIELD_URL_PATH, "Islands/unlock_island", "island_id", islandId});
    SendUnlock(*this, std::move(values));
}

// The path is a general map unlock, so the building entry is what says which one is meant; leaving
// it out would make the request ambiguous.
void WWWManager::Unlock_MarketStand(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Map/unlock", "building", "marketstand"}), bought));
}

void WWWManager::Unlock_HillProduction(const std::string& name_id, bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Crafting/unlock_craft", FIELD_SNAME, name_id}), bought));
}
