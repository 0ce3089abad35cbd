// Adventure loads, closes and purchases, and the adventure save.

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
#include "src/adventure/travel/AdventureBundleManager.h"

using namespace WWWManagerHelpers;

// --- adventure -------------------------------------------------------------------------------------

// Ids and names come from the server's lists and the windows; the query
// writer pastes values as they are, so each is encoded (Enc) here.

namespace {

// Built once, during static initialisation. The awaited loads put it in their queries, while the
// callback loads below pass no version themselves.
const std::string kVersion = std::to_string(MainManager::VERSION_CODE);

// The path is given without its extension, which goes to the loader separately. A missing asset is
// parsed as empty text, so the empty optional is never dereferenced and callers get whatever node
// the parser makes of "".
engine::JSONNode LocalTextAsset(const std::string& path) {
    const std::optional<std::string> text = Adventures::AdventureBundleManager::LoadAsset(path, ".txt", false);
    return engine::JSONNode::Parse(text.value_or(std::string()));
}

}  // namespace

// Both handlers are moved into the request, so nothing here can call them afterwards. An answer
// reaches the caller only through them; code that wants to await the same list uses
// AdventuresGetAsync.
void WWWManager::LoadAdventureMeta(Callback callback, Callback failure) {
    CoroutineReloadable(std::move(callback), {.failure = std::move(failure)}, WithUid({FIELD_URL_PATH, "Adventures/get", FIELD_CHECK_REPEAT, "0"}));
}

void WWWManager::LoadAdventureEventMeta(Callback callback, Callback failure) {
    CoroutineReloadable(std::move(callback), {.failure = std::move(failure)}, WithUid({FIELD_URL_PATH, "AdventuresEvents/get", FIELD_CHECK_REPEAT, "0"}));
}

engine::Task<engine::JSONNode> WWWManager::AdventuresGetAsync() {
    // Built before the await: g++ 12 cannot keep a braced list across a suspension.
    Values values = WithUid({FIELD_URL_PATH, "Adventures/get", FIELD_CHECK_REPEAT, "0", "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

// Sends the same request as AdventuresGetAsync and adds no step of its own, so a change to that
// query changes both.
engine::Task<engine::JSONNode> WWWManager::LoadAdventureMetaAsync() { co_return co_await AdventuresGetAsync(); }

engine::Task<engine::JSONNode> WWWManager::LoadAdventureEventMetaAsync() {
    Values values = WithUid({FIELD_URL_PATH, "AdventuresEvents/get", FIELD_CHECK_REPEAT, "0", "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

void WWWManager::LoadAdventureConfig(const std::string& islandId, Callback callback, Callback failure) {
    CoroutineReloadable(std::move(callback), {.failure = std::move(failure)}, WithUid({FIELD_URL_PATH, "Adventures/adventure", FIELD_CHECK_REPEAT, "0",
                                                      FIELD_ADVENTURE_ID, Enc(islandId)}));
}

void WWWManager::LoadAdventureEventConfig(const std::string& islandId, Callback callback, Callback failure) {
    CoroutineReloadable(std::move(callback), {.failure = std::move(failure)}, WithUid({FIELD_URL_PATH, "AdventuresEvents/adventure", FIELD_CHECK_REPEAT,
                                                      "0", FIELD_ADVENTURE_ID, Enc(islandId)}));
}

// One id fills two fields here: the island id is also sent as the event id. The competition save
// differs, taking its event id as a separate argument.
void WWWManager::LoadAdventureCompetitionConfig(const std::string& islandId, Callback callback, Callback failure) {
    CoroutineReloadable(std::move(callback), {.failure = std::move(failure)}, WithUid({FIELD_URL_PATH, "AdventuresCompetitions/adventure",
                                                      FIELD_CHECK_REPEAT, "0", FIELD_EID, Enc(islandId), FIELD_ADVENTURE_ID,
                                                      Enc(islandId)}));
}

// The id is taken by value because this is a coroutine: the copy lives in its frame, whereas a
// reference could outlast the caller's string once the task is suspended.
engine::Task<engine::JSONNode> WWWManager::LoadAdventureConfigAsync(std::string islandId) {
    Values values = WithUid(
        {FIELD_URL_PATH, "Adventures/adventure", FIELD_CHECK_REPEAT, "0", FIELD_ADVENTURE_ID, Enc(islandId), "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureEventConfigAsync(std::string islandId) {
    Values values = WithUid({FIELD_URL_PATH, "AdventuresEvents/adventure", FIELD_CHECK_REPEAT, "0", FIELD_ADVENTURE_ID,
                             Enc(islandId), "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

// Reads the bundled asset at once, with no request and nothing to await.
engine::JSONNode WWWManager::LoadAdventureListLocal() { return LocalTextAsset("TextAssets/adventure_list"); }

engine::JSONNode WWWManager::LoadAdventureBundlesLocal() { return LocalTextAsset("TextAssets/adventure_bundle_version"); }

// Asks the host for the bundle list until an answer holds the last campaign island, or the tries
// run out. With a limit of 3, tries 1 and 2 are each followed by a pause, and a third unusable
// answer returns an empty node straight away.
engine::Task<engine::JSONNode> WWWManager::LoadAssetBundleAdventure() {
    const std::string address = PlatformUtilities::GetServerAssetPath() + "/adventure_bundle_version.txt";
    // A host whose list never names the last campaign island would hold the
    // adventure list back for ever: after a bounded number of tries the
    // caller takes the built-in list.
    for (int tries = 1;; ++tries) {
        // The time stamp is taken anew on each try, so the address can change and a cache keyed by
        // address need not hand back the earlier, incomplete list.
        engine::JSONNode list =
            co_await WWWRequestManager::Singleton().LoadAssetBundleListTask(address + "?cache=" + TimeStamp());
        // The type is checked before the key, so an answer that is no object counts as a failed
        // try. Only the key's presence matters; its value is not looked at.
        if (list.IsObject() && list.HasKey("campaign_8")) {
            co_return list;
        }
        // Tested after the request and before the pause, so the last failed try does not keep the
        // caller waiting another second.
        if (tries >= kAdventureBundleListTries) {
            engine::Log::Warning("The host's adventure bundle list named no \"campaign_8\" in ", tries,
                                 " tries; the built-in list stands in");
            // An empty node, not an exception, tells the caller that the host gave no usable list.
            co_return engine::JSONNode();
        }
        co_await engine::Wait::SecondsRealtime(1.0, engine::CancellationToken());
        // Time spent offline uses up no tries, since the counter moves only after this loop. A
        // connectivity check still under way holds the loop even if hasInternet is already true.
        while (CheckInternetManager::isWaitPingConnection || !CheckInternetManager::hasInternet) {
            co_await engine::EndOfFrame();
        }
    }
}

void WWWManager::AdventureClose(const std::string& islandId, Callback callback, Callback failure) {
    Coroutine(std::move(callback), {.failure = std::move(failure)},
              WithUid({FIELD_URL_PATH, "Adventures/close_island", FIELD_ADVENTURE_ID, Enc(islandId)}));
}

void WWWManager::AdventureEventClose(const std::string& islandId, Callback callback, Callback failure) {
    Coroutine(std::move(callback), {.failure = std::move(failure)},
              WithUid({FIELD_URL_PATH, "AdventuresEvents/close_island", FIELD_ADVENTURE_ID, Enc(islandId)}));
}

// Takes no handlers from the caller: the answer goes to the shared CallbackBase.
void WWWManager::AdventureEventReward(const std::string& islandId) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "AdventuresEvents/adventure_reward", FIELD_ADVENTURE_ID, Enc(islandId)}));
}

// Only the offer's number is sent, with no price or amount, and no balance is changed here; the
// caller learns the outcome from the callback.
void WWWManager::PurchaseEnergy(int offer_id, Callback callback) {
    Coroutine(std::move(callback),
              WithUid({FIELD_URL_PATH, "Adventures/purchase_energy", "offer_id", std::to_string(offer_id)}));
}

void WWWManager::PurchaseBombs(int offer_id, Callback callback) {
    Coroutine(std::move(callback),
              WithUid({FIELD_URL_PATH, "Adventures/purchase_bomb", "offer_id", std::to_string(offer_id)}));
}

void WWWManager::GetAdventureItemsByVideo(Callback callback, const std::string& item) {
    Coroutine(std::move(callback), WithUid({FIELD_URL_PATH, "Adventures/get_by_video", FIELD_ITEM, Enc(item)}));
}

void WWWManager::ExchangeAdventureCollection(int collectionId, Callback callback) {
    Coroutine(std::move(callback), WithUid({FIELD_URL_PATH, "Adventures/exchange_collection", "collection_id",
                                            std::to_string(collectionId)}));
}

// --- adventure save -------------------------------------------------------------------------------

std::string WWWManager::AdventureSaveKey() { return Adventures::AdventureMainManager::GetKey(); }

// Posts the save with each part encoded, plus a hash over the plain texts. The order of the add
// calls is part of the format: the texts are joined without separators, so energy 25, energy_ts
// 1700 and bomb 3 contribute "2517003". Moving, adding or dropping a call changes the hash.
void WWWManager::SendAdventureSave64(const engine::JSONNode& json,
                                     const std::optional<engine::JSONNode>& jsonNodeInventory,
                                     const std::optional<engine::JSONNode>& jsonNodeMainResources,
                                     const std::optional<engine::JSONNode>& jsonNodeCollection,
                                     const std::optional<engine::JSONNode>& jsonMainResourcesSpent,
                                     const std::optional<std::string>& competitionEid,
                                     std::int32_t competitionPoints, std::int32_t competitionPointsTs) {
    engine::HttpForm form;
    std::string check;
    // Keeps form and hash input in step: the plain text joins the check, its encoded form goes
    // into the field. A field added to the form directly is not covered by the check.
    const auto add = [&form, &check](const char* field, const std::string& text) {
        check += text;
        form.AddField(field, EncryptHelper::Encode64(text));
    };
    add("progress", json.ToString());
    // An absent part is left out of both the form and the check, not sent as empty text.
    if (jsonNodeInventory) {
        add("inventory_upd", jsonNodeInventory->ToString());
    }
    if (jsonNodeMainResources) {
        add("resources_upd", jsonNodeMainResources->ToString());
    }
    // Energy, its time stamp and the bombs are read from the profile at the moment of the call,
    // not taken from the json argument.
    add("energy", std::to_string(ProfileManager::AdventureEnergy()));
    add("energy_ts", std::to_string(ProfileManager::EnergyTsInt()));
    add("bomb", std::to_string(ProfileManager::BombsAmount()));
    if (jsonNodeCollection) {
        add("collections", jsonNodeCollection->ToString());
    }
    // A missing and an empty event id both mean an ordinary save. This one flag decides the extra
    // fields and the address below, so the two cannot disagree.
    const bool competition = competitionEid && !competitionEid->empty();
    if (competition) {
        // The token count is sent as a field of its own besides standing in resources_upd. Without
        // the key the field is omitted, which differs from sending 0.
        if (jsonNodeMainResources && jsonNodeMainResources->HasKey("competition_token")) {
            add("competition_tokens", std::to_string((*jsonNodeMainResources)["competition_token"].AsInt()));
        }
        add("eid", *competitionEid);
        add("competition_points", std::to_string(competitionPoints));
        add("competition_points_ts", std::to_string(competitionPointsTs));
        // Spent resources travel only with a competition save; in an ordinary one this argument
        // and the points are ignored.
        if (jsonMainResourcesSpent) {
            add("resources_spent", jsonMainResourcesSpent->ToString());
        }
    }
    int ht = 0;
    // A drawHt that has been set supplies the number in place of the random draw, which makes the
    // resulting hash repeatable.
    if (drawHt) {
        ht = drawHt();
    } else {
        // Seeded once, on first use, and kept for later saves. Both bounds are inclusive, so the
        // number always has six digits.
        static std::mt19937 random{std::random_device{}()};
        ht = std::uniform_int_distribution<int>(100000, 999998)(random);
    }
    const std::string htText = std::to_string(ht);
    // The hash covers the joined texts, then the key, then the number, in that order. The hash and
    // the number bypass add, so they are sent unencoded and stay out of the check. The number must
    // be sent too, or the hash could not be recomputed.
    form.AddField("hs", EncryptHelper::Md5Sum(check + AdventureSaveKey() + htText));
    form.AddField("ht", htText);
    // With a null callback the caller is not told how the save ended. The island id comes from the
    // progress json itself, so that node must carry "id".
    Coroutine(nullptr, {.form = std::move(form)},
              WithUid({FIELD_URL_PATH, competition ? "AdventuresCompetitions/save" : "Adventures/save",
                       FIELD_ADVENTURE_ID, Enc(json["id"].Value())}));
}

// The plain form of the save: texts go unencoded and without a hash, so field order carries no
// meaning here. It has no collections or competition fields and always uses the ordinary address.
void WWWManager::SendAdventureSave(const engine::JSONNode& json,
                                   const std::optional<engine::JSONNode>& jsonNodeInventory,
                                   const std::optional<engine::JSONNode>& jsonNodeMainResources) {
    engine::HttpForm form;
    form.AddField("progress", json.ToString());
    form.AddField("energy", std::to_string(ProfileManager::AdventureEnergy()));
    form.AddField("energy_ts", std::to_string(ProfileManager::EnergyTsInt()));
    form.AddField("bomb", std::to_string(ProfileManager::BombsAmount()));
    if (jsonNodeInventory) {
        form.AddField("inventory_upd", jsonNodeInventory->ToString());
    }
    if (jsonNodeMainResources) {
        form.AddField("resources_upd", jsonNodeMainResources->ToString());
    }
    Coroutine(nullptr, {.form = std::move(form)},
              WithUid({FIELD_URL_PATH, "Adventures/save", FIELD_ADVENTURE_ID, Enc(json["id"].Value())}));
}
