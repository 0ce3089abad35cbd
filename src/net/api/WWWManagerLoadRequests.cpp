// The loading chain's requests.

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
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestData.h"
#include "src/net/WWWRequestManager.h"
#include "src/core/MainManager.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"
#include "src/features/quests/QuestsManager.h"

using namespace WWWManagerHelpers;

namespace {

// Pasted into the settings url without encoding, so it may hold only characters that a query
// allows as they are.
constexpr const char* kPlatformName = "Android";

}  // namespace

// --- loading chain -----------------------------------------------------------------------------

void WWWManager::LoadGameSettings(Callback callback) {
    // This url is built by hand and not through WithUid, so the first parameter needs "?" and the
    // rest "&". Only the uid is encoded.
    std::string url = ServerFileUrl("game_settings.php");
    url += "?uid=" + engine::Url::Encode(WWWRequestManager::myUID);
    url += "&platform=";
    url += kPlatformName;
    // The current time makes the url differ between calls, so a cache on the way does not answer
    // with old settings.
    url += "&nocache=" + TimeStamp();
    url += "&version=" + std::to_string(MainManager::VERSION_CODE);
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->fullUrl = std::move(url);
    data->callbackApiSuccess = [callback](const engine::JSONNode& answer) {
        // Any readable answer starts the count again, so only unreadable answers in a row can
        // reach the limit.
        state.unreadableSettingsAnswers = 0;
        if (callback) {
            callback(answer);
        }
    };
    // Before any settings are in, nothing else can load: a reachable server
    // that keeps answering them unreadably (an error status, a cut body) is
    // asked under the retry rule, as the other chain requests are, and past
    // it the error window asks for a restart instead of the start asking in
    // silence. A connection that failed is the connectivity check's and is
    // not counted.
    data->callbackApiFailure = [callback, weak = std::weak_ptr<WWWRequestManager::WWWRequestData>(data)](
                                   const engine::JSONNode& answer) {
        // The record holds this callback, so capturing it strongly would make a cycle that never
        // frees it. If the record is already gone, nothing is counted and the answer goes to the
        // callback.
        const auto sent = weak.lock();
        // The maintenance window's re-poll has its own pace and window.
        const MainManager* root = MainManager::Singleton();
        // Before the root object exists there is no maintenance mode to respect, so a null root
        // counts as a normal start.
        const bool beforeSettings = !MainManager::isConfigInstalled && (root == nullptr || !root->maintenance_mode);
        // The increment stands last on purpose: it runs only when the earlier tests hold, so other
        // failures leave the count alone. With a limit of 3, the first three unreadable answers
        // reach the callback and the fourth, 4 > 3, opens the window.
        if (beforeSettings && sent && sent->unreadableAnswers > 0 &&
            ++state.unreadableSettingsAnswers > WWWRepeatRequestManager::RetryRuleTimes()) {
            engine::Log::Warning("WWWManager: the game settings were answered unreadably ",
                                 state.unreadableSettingsAnswers, " times; the error window takes over");
            // Reset after the log has read it and before the window takes over, so a later attempt
            // gets the full number of tries again.
            state.unreadableSettingsAnswers = 0;
            WWWRequestManager::Singleton().StartSynchronize(std::string("game_settings.php"), std::nullopt);
            // The callback is skipped here; calling it as well would report the failure to the
            // loading chain while the window already handles it.
            return;
        }
        if (callback) {
            callback(answer);
        }
    };
    // Comes last because the record must carry its url and both callbacks before it is handed
    // over.
    WWWRequestManager::Singleton().CreateRequest(data)->LoadAssetBundleList();
}

void WWWManager::LoadLocalization(Callback callback) {
    // Marked as only reading, which LoadQuests deliberately leaves out because its request must
    // keep its place among the actions.
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Settings/locale"}));
}

void WWWManager::LoadAssetBundleList(Callback callback, bool /*ignoreCache*/) {
    // The time in the query makes the address new whatever the flag says, so the list is not taken
    // from an older cached copy.
    WWWRequestManager::Singleton().LoadAssetBundleList(PlatformUtilities::GetServerAssetPath() + "/version.txt?cache=" + TimeStamp(),
                                                       std::move(callback));
}

void WWWManager::LoadAssetBundleDictionary(Callback callback, bool /*ignoreCache*/) {
    WWWRequestManager::Singleton().LoadAssetBundleList(PlatformUtilities::GetServerAssetPath() + "/dictionary.txt?cache=" + TimeStamp(),
                                                       std::move(callback));
}

void WWWManager::LoadData(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true}, WithUid({}));
}

void WWWManager::LoadInfo(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Shop/get"}));
}

void WWWManager::LoadInventory(Callback callback, bool fromSync, bool ignoreProfile) {
    Values values = WithUid({FIELD_URL_PATH, "Sklad/get_sklad"});
    // Without a local inventory there is nothing to answer from, and a synchronisation must
    // replace the local copy, so both cases read from the server. ignoreProfile matters only on
    // the local road.
    if (!LocalServer::inventoryInited() || fromSync) {
        CoroutineReloadable(std::move(callback), {.onlyReads = true}, std::move(values));
        return;
    }
    // LocalServerRoutine recognises this name: the callback gets the local storage first and the
    // real one is read afterwards. While requests tagged "inventory" are pending, the callback may
    // get a null node instead.
    LocalServerCoroutine("get_sklad", std::move(callback), ignoreProfile, std::move(values));
}

void WWWManager::LoadQuests(Callback callback) {
    // Kept in order with the actions: it names the quest just completed, and
    // the server can only hand out what follows once the actions that
    // completed it are carried out.
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "Tasks/get_data", "last_completed",
                                                      std::to_string(QuestsManager::lastQuestCompleted)}));
    // The value is already text inside the request, so clearing it now does not alter what is
    // sent. It keeps the next load from naming the same quest again.
    QuestsManager::lastQuestCompleted = 0;
}

void WWWManager::LoadAchievements(Callback callback) {
    CoroutineReloadable(std::move(callback), {.dontParseByLocalServer = true, .onlyReads = true},
                        WithUid({FIELD_URL_PATH, "Achievement/get"}));
}

void WWWManager::LoadUser(const std::string& uid, Callback callback) {
    std::string url = ServerFileUrl("get_user.php");
    url += "?uid=" + engine::Url::Encode(uid);
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = url;
    data->fullUrl = url;
    data->callbackApiSuccess = [callback](const engine::JSONNode& answer) {
        // An answer that is not an object is dropped without a word to the caller, so code waiting
        // for this callback must not count on being called.
        if (answer.IsObject() && callback) {
            callback(answer);
        }
    };
    // The returned handle is not needed, since the result arrives through the record's callback;
    // the cast only states that it is ignored.
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

void WWWManager::LoadTexture(const std::string& url, WWWRequestManager::TransferCallback callback) {
    WWWRequestManager::Singleton().LoadTexture(url, std::move(callback));
}

void WWWManager::LoadIcon(const std::string& key, WWWRequestManager::TransferCallback callback) {
    // The parts are joined with no separator and no encoding, so the domain has to end in a slash
    // and the key must already be fit for a url.
    LoadTexture(WWWRequestManager::URL_DOMAIN + "assets/" + key, std::move(callback));
}
