#include "src/net/WWWRequestManager.h"

#include <algorithm>

#include "engine/assets/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestData.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

WWWRequestManager::State WWWRequestManager::state;

namespace {

// Outside the state: the signing prefix and the bundle cache are set once per
// process, and a cold start keeps them (ResetProcessParams puts them back). A
// cold start reads the prefix again from the stored settings but does not
// forget what the executable was given.
struct SigningPrefix {
    std::string builtIn = WWWRequestManager::DEFAULT_HASH_PREFIX;
    std::string current = WWWRequestManager::DEFAULT_HASH_PREFIX;
};

SigningPrefix& HashPrefixStorage() {
    static SigningPrefix prefix;
    return prefix;
}

std::shared_ptr<engine::BundleCache>& BundleCacheStorage() {
    static std::shared_ptr<engine::BundleCache> cache;
    return cache;
}

// The identity values as last marked secret (kept in the state), so a direct
// assignment of the fields is still masked in the log before the next signing.
std::string& g_markedUid = WWWRequestManager::state.markedUid;
std::string& g_markedUHash = WWWRequestManager::state.markedUHash;
// Request ids handed out so far never repeat: the server executes a request
// id once, and two requests made in the same frame read the same clock. Kept
// outside the state, so a cold start does not hand out an id again.
double g_lastStampedId = 0;

void MarkIdentitySecrets() {
    if (WWWRequestManager::myUID != g_markedUid) {
        g_markedUid = WWWRequestManager::myUID;
        engine::Log::MarkSecret(g_markedUid);
    }
    if (WWWRequestManager::m_MyUHash != g_markedUHash) {
        g_markedUHash = WWWRequestManager::m_MyUHash;
        engine::Log::MarkSecret(g_markedUHash);
    }
}

void AppendCommonPairs(std::string& query, double requestId) {
    query += WWWRequestManager::REQUEST_ID;
    query += '=';
    query += engine::Crypto::DoubleToText(requestId);
    query += '&';
    query += WWWRequestManager::FIELD_UHASH;
    query += '=';
    query += WWWRequestManager::m_MyUHash;
    query += "&lang=";
    query += LocalizationManager::m_LangSname;
    query += "&platform=";
    query += WWWRequestManager::platform;
    query += "&version=";
    query += std::to_string(MainManager::VERSION_CODE);
}

void AppendHash(std::string& query) {
    std::string signedText = HashPrefixStorage().current;
    signedText += engine::Crypto::AsciiBytes(query);
    query += '&';
    query += WWWRequestManager::FIELD_HASH;
    query += '=';
    query += engine::Crypto::Md5Hex(signedText);
}

// Appends the builder's pairs; a trailing key without value is refused
// rather than guessed at.
bool AppendPairs(std::string& query, const WWWRequestManager::Values& values) {
    bool hasCheckRepeat = false;
    if (values.size() % 2 != 0) {
        engine::Log::Error("request pairs with an odd count; the last key is left out");
    }
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        query += values[i];
        query += '=';
        query += values[i + 1];
        query += '&';
        if (values[i] == WWWRequestManager::FIELD_CHECK_REPEAT) {
            hasCheckRepeat = true;
        }
    }
    return hasCheckRepeat;
}

}  // namespace

double WWWRequestManager::NewRequestId() {
    double id = TimeManager::currentTime();
    if (id <= g_lastStampedId) {
        id = g_lastStampedId + 0.001;
    }
    g_lastStampedId = id;
    return id;
}

namespace {

engine::Task<void> CallWithNullAfterFrame(WWWRequestManager::JsonCallback callback) {
    co_await engine::EndOfFrame();
    if (callback) {
        callback(engine::JSONNode(nullptr));
    }
}

// Keeps the default when the key is absent or the value is rejected.
void ReadFloatAbove(const engine::JSONNode& section, const char* key, float floor, float& field) {
    if (!section.HasKey(key)) {
        return;
    }
    const float value = JSONUtilities::GetFloatFromJson(section, key, floor);
    if (value > floor) {
        field = value;
    }
}

void ReadIntAboveZero(const engine::JSONNode& section, const char* key, int& field) {
    const int value = JSONUtilities::GetIntFromJson(section, key, 0);
    if (value > 0) {
        field = value;
    }
}

std::optional<std::vector<std::string>> ReadTextList(const engine::JSONNode& section, const char* key,
                                                     std::optional<std::vector<std::string>> current) {
    const engine::JSONNode list = section[key];
    if (!list.IsArray()) {
        return current;
    }
    std::vector<std::string> texts;
    for (const auto& [unused, entry] : list.Children()) {
        texts.push_back(entry.Value());
    }
    return texts;
}

void RecomputeSpans() {
    WWWRequestManager::waitSecondsStartWaitResponseTimespan = WWWRequestManager::checkInternetWhenWaitResponseDelay;
    WWWRequestManager::waitSecondsTryWaitResponseTimespan = WWWRequestManager::checkInternetWhenWaitResponseWaitTime;
}

}  // namespace


// --- endpoints and identity ------------------------------------------------------

void WWWRequestManager::SetUrlDomain(std::string domain) {
    if (!domain.empty() && domain.back() != '/') {
        domain += '/';
    }
    URL_DOMAIN = std::move(domain);
    RecomputeUrls();
}

void WWWRequestManager::RecomputeUrls() {
    URL_FOR_API = URL_DOMAIN + MainManager::VERSION_CODE_URL + "/" + URL_PATH;
    URL_FOR_API_REPEAT = URL_DOMAIN + MainManager::VERSION_CODE_URL + "/" + URL_PATH_FOR_REPEAT;
}

void WWWRequestManager::SetBuiltInHashPrefix(std::string prefix) {
    SigningPrefix& storage = HashPrefixStorage();
    storage.builtIn = prefix.empty() ? std::string(DEFAULT_HASH_PREFIX) : std::move(prefix);
    SetHashPrefix(storage.builtIn);
}

void WWWRequestManager::InitHashPrefixFromPrefs() {
    std::string stored = engine::StoredSettings::GetString(KEY_HASH_PREFIX);
    SetHashPrefix(stored.empty() ? HashPrefixStorage().builtIn : std::move(stored));
}

void WWWRequestManager::SetHashPrefix(std::string prefix) {
    engine::Log::MarkSecret(prefix);
    HashPrefixStorage().current = std::move(prefix);
}

const std::string& WWWRequestManager::HashPrefix() { return HashPrefixStorage().current; }

void WWWRequestManager::SetMyUID(std::string uid) {
    myUID = std::move(uid);
    g_markedUid = myUID;
    engine::Log::MarkSecret(myUID);
}

void WWWRequestManager::SetMyUHash(std::string uhash) {
    m_MyUHash = std::move(uhash);
    g_markedUHash = m_MyUHash;
    engine::Log::MarkSecret(m_MyUHash);
}

std::string WWWRequestManager::WrapAndGetUrl(const std::string& url, double requestId, const Values& values) {
    if (platform.empty()) {
        platform = "android";
    }
    MarkIdentitySecrets();
    std::string query;
    query.reserve(192 + values.size() * 16);
    if (!AppendPairs(query, values)) {
        query += FIELD_CHECK_REPEAT;
        query += "=1&";
    }
    AppendCommonPairs(query, requestId);
    if (const auto& migrate = MainManager::migrateData) {
        if (!migrate->currentCountryCode.empty()) {
            query += "&country=";
            query += migrate->currentCountryCode;
        }
        if (!migrate->currentCurrencyCode.empty()) {
            query += "&currency=";
            query += migrate->currentCurrencyCode;
        }
    }
    AppendHash(query);
    std::string full;
    full.reserve(url.size() + 1 + query.size());
    full += url;
    full += '?';
    full += query;
    return full;
}

std::string WWWRequestManager::WrapUrlPathForPost(double requestId, const Values& values) {
    MarkIdentitySecrets();
    std::string query;
    AppendPairs(query, values);
    AppendCommonPairs(query, requestId);
    AppendHash(query);
    return query;
}

void WWWRequestManager::SetBundleCache(std::shared_ptr<engine::BundleCache> cache) {
    BundleCacheStorage() = std::move(cache);
}

std::shared_ptr<engine::BundleCache> WWWRequestManager::GetBundleCache() {
    auto& cache = BundleCacheStorage();
    // The cache lives in the data folder; a new data folder gets its own.
    const std::filesystem::path root = engine::Paths::DataFolder() / "bundles";
    if (!cache || cache->Root() != root) {
        cache = std::make_shared<engine::BundleCache>(root);
    }
    return cache;
}

// --- the manager ------------------------------------------------------------------

WWWRequestManager& WWWRequestManager::Singleton() {
    static WWWRequestManager manager;
    if (URL_FOR_API.empty()) {
        RecomputeUrls();
    }
    return manager;
}

void WWWRequestManager::InitParams(const engine::JSONNode& settingsRoot) {
    const engine::JSONNode loadParams = settingsRoot["bundle_load_params"];
    if (loadParams.IsObject()) {
        bundleCrcTryCount = JSONUtilities::GetIntFromJson(loadParams, "crc_try_count", 5);
    }
    if (!settingsRoot.HasKey("new_request_manager")) {
        CheckInternetManager::InitParams(settingsRoot);
        platform = "android";
        return;
    }
    const engine::JSONNode section = settingsRoot["new_request_manager"];
    ReadFloatAbove(section, "response_max_wait_time", 0.5f, responseMaxWaitTime);
    ReadIntAboveZero(section, "default_max_sent_request_count", sentRequestMaxCountDefault);
    ReadIntAboveZero(section, "default_max_sent_request_count_for_icon", textureSentRequestMaxCount);
    ReadFloatAbove(section, "default_min_step_bundle_progress", 0.0f, bundleProgressMinStep);
    ReadFloatAbove(section, "default_bundle_progress_wait_time", 0.0f, bundleMaxWaitTime);
    checkInternetWhenWaitResponseDelay =
        JSONUtilities::GetFloatFromJson(section, "ping_game_server_start_delay", checkInternetWhenWaitResponseDelay);
    checkInternetWhenWaitResponseWaitTime =
        JSONUtilities::GetFloatFromJson(section, "ping_game_server_interval", checkInternetWhenWaitResponseWaitTime);
    checkInternetWhenWaitResponseTryCount =
        JSONUtilities::GetIntFromJson(section, "ping_game_server_max_failed_count", checkInternetWhenWaitResponseTryCount);
    RecomputeSpans();
    CheckInternetManager::InitParams(section);
    CheckMaintenanceManager::InitParamsFromSettings(section);
    WWWRepeatRequestManager::InitParams(section);
    isFixResortResponses = JSONUtilities::GetBoolFromJson(section, "is_fix_resort", false);
    isFixResortInventoryResponse = JSONUtilities::GetBoolFromJson(section, "is_fix_resort_inventory", false);
    inventoryTagResponseList = ReadTextList(section, "inventory_tag_responses", inventoryTagResponseList);
    inventoryTagResponseStartList =
        ReadTextList(section, "inventory_tag_response_prefixes", inventoryTagResponseStartList);
    platform = "android";
}

void WWWRequestManager::ResetStaticParams() {
    WWWRepeatRequestManager::ResetStaticParams();
    state = State{};
    RecomputeSpans();
    // A cold start clears the platform name; the settings or the next
    // signing set it again.
    platform.clear();
    if (URL_FOR_API.empty()) {
        RecomputeUrls();
    }
    CheckInternetManager::ResetStaticParams();
    CheckMaintenanceManager::ResetStaticParams();
}

void WWWRequestManager::ResetProcessParams() {
    URL_DOMAIN = DEFAULT_URL_DOMAIN;
    RecomputeUrls();
    HashPrefixStorage() = SigningPrefix{};
    BundleCacheStorage().reset();
    CheckInternetManager::ResetProcessParams();
}

void WWWRequestManager::ForgetAllRequests() {
    auto& manager = Singleton();
    // Emptied first: none of the dropped requests hands its turn to the next.
    manager.orderedLane.clear();
    auto active = std::move(manager.listActiveRequests);
    manager.listActiveRequests.clear();
    for (auto& request : active) {
        if (request) {
            request->PrepareToDestroy();
        }
    }
    manager.OnStopNoneRepeatRequest.clear();
    manager.heldBeforeSend.clear();
    manager.startCheckInternetRequestList.clear();
    manager.defaultRepeatRequestURLValues.clear();
    WWWRepeatRequestManager::ClearAll();
    g_lastStampedId = 0;
}

WWWRequestManager::RequestPtr WWWRequestManager::CreateRequest(DataPtr data) {
    auto request = std::make_shared<WWWRequest>(std::move(data));
    listActiveRequests.push_back(request);
    return request;
}

namespace {

WWWRequestManager::DataPtr MakeApiRecord(std::string url, WWWRequestManager::Values values,
                                         std::optional<engine::HttpForm> wwwForm, bool dontParseByLocalServer) {
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = std::move(url);
    data->urlValues = std::move(values);
    data->postData = std::move(wwwForm);
    data->dontParseByLocalServer = dontParseByLocalServer;
    data->callbackAddToRepeatRequestManager = data->MakeAddToRepeatAction();
    data->requestId = WWWRequestManager::NewRequestId();
    WWWRequestManager::lastRequestId = data->requestId;
    data->fullUrl = WWWRequestManager::WrapAndGetUrl(data->url, data->requestId, data->urlValues);
    return data;
}

}  // namespace

bool WWWRequestManager::HeldBySilentTutorial(const JsonCallback& callbackSuccess) {
    if (!TutorialManager::IsWaitEndSilentMainTutorial()) {
        return false;
    }
    if (callbackSuccess) {
        ReturnNullJSONAfterFrame(callbackSuccess);
    }
    return true;
}

engine::Task<void> WWWRequestManager::CreateRequestAPI(std::string url, JsonCallback callbackSuccess,
                                                       RequestOptions options, Values values) {
    if (HeldBySilentTutorial(callbackSuccess)) {
        co_return;
    }
    auto data = MakeApiRecord(std::move(url), std::move(values), std::move(options.wwwForm),
                              options.dontParseByLocalServer);
    data->ignoreBatching = options.ignoreBatching;
    data->onlyReads = options.onlyReads;
    if (options.maxSentCount) {
        data->maxSentCount = *options.maxSentCount;
    }
    if (options.tag) {
        data->AddTag(*options.tag);
    }
    data->callbackApiSuccess = std::move(callbackSuccess);
    if (options.callbackFailure) {
        data->callbackApiFailure = std::move(options.callbackFailure);
        data->reactToStatusFalse = ReactionToResponse::SendJsonToCallback;
        data->reactToError = ReactionToResponse::SendJsonToCallback;
    }
    if (options.callbackFailureAfterRepeatTrue) {
        data->callbackApiFailureAfterRepeatTrue = std::move(options.callbackFailureAfterRepeatTrue);
        data->reactToRepeatedTrue = ReactionToResponse::SendJsonToCallback;
    } else {
        data->reactToRepeatedTrue = options.reactToRepeatedTrue;
    }
    if (options.callbackFailure2) {
        data->callbackResponse2 = std::move(options.callbackFailure2);
        data->reactTo2 = ReactionToResponse::SendJsonToCallback;
    } else {
        data->reactTo2 = options.reactTo2;
    }
    {
        auto pending = CreateRequestAPIByData(data, false, true);
        co_await pending;
    }
}

engine::Task<engine::JSONNode> WWWRequestManager::CreateRequestAPI(std::string url, AnswerOptions options,
                                                                   Values values) {
    if (TutorialManager::IsWaitEndSilentMainTutorial()) {
        co_return engine::JSONNode(nullptr);
    }
    auto data = MakeApiRecord(std::move(url), std::move(values), std::move(options.wwwForm),
                              options.dontParseByLocalServer);
    data->onlyReads = options.onlyReads;
    if (options.maxSentCount) {
        data->maxSentCount = *options.maxSentCount;
    }
    auto pending = CreateRequestAPIByDataAsync(data, false, true);
    co_return co_await pending;
}

namespace {

// Completes a record as the facade's requests are completed; false in the
// silent case (nothing is to be sent).
bool CompleteRecord(WWWRequestManager& manager, const WWWRequestManager::DataPtr& data, bool ignoreAddToRepeat,
                    bool isFromWWWManager) {
    using Reaction = WWWRequestManager::ReactionToResponse;
    if (isFromWWWManager && manager.HeldBySilentTutorial(data->callbackApiSuccess)) {
        return false;
    }
    // Signed before the failure handlers are installed: the resent copy's
    // handler keeps the URL for the re-synchronisation it may start.
    if (data->requestId == 0) {
        data->requestId = WWWRequestManager::NewRequestId();
        WWWRequestManager::lastRequestId = data->requestId;
    }
    if (data->fullUrl.empty()) {
        data->fullUrl = WWWRequestManager::WrapAndGetUrl(data->url, data->requestId, data->urlValues);
    }
    if (isFromWWWManager) {
        if (!data->callbackApiFailure) {
            data->callbackApiFailure = data->MakeHandleResponseStatusFalse();
            data->callbackApiFailureAfterRepeat = data->MakeHandleResponseStatusFalseForRepeat();
        }
        data->reactToStatusFalse = Reaction::SendJsonToCallback;
        data->reactToStatusFalseRepeat = Reaction::SendJsonToCallback;
        if (data->reactToError == Reaction::NoReact) {
            data->reactToErrorRepeat = Reaction::Sync;
        }
        // A request the client cannot do without (no send limit) is asked
        // again when its answer cannot be read, as when it did not arrive:
        // released unanswered, the caller would wait for it for ever.
        if (data->maxSentCount < 0 && data->reactToJsonError == Reaction::NoReact) {
            data->reactToJsonError = Reaction::Repeat;
            data->reactToJsonErrorRepeat = Reaction::Repeat;
        }
        // Its resent copy answered "already executed" means the first answer
        // was lost on the way: the load is asked again under a new id rather
        // than dropped with its caller still waiting.
        if (data->maxSentCount < 0 && data->reactToRepeatedTrue == Reaction::NoReact) {
            data->reactToRepeatedTrue = Reaction::Repeat;
        }
        manager.CheckInitializeResponseTags(*data);
    }
    if (!data->callbackAddToRepeatRequestManager && !ignoreAddToRepeat) {
        data->callbackAddToRepeatRequestManager = data->MakeAddToRepeatAction();
    }
    return true;
}

WWWRequestManager::RequestPtr MakeInFlight(WWWRequestManager& manager, const WWWRequestManager::DataPtr& data,
                                           bool isFromWWWManager) {
    auto request = manager.CreateRequest(data);
    if (isFromWWWManager && data->url == WWWRequestManager::URL_FOR_API) {
        std::weak_ptr<WWWRequestManager::WWWRequest> weak = request;
        manager.AddStopNoneRepeatRequest(request.get(), [weak] {
            if (auto live = weak.lock()) {
                live->StopWaitedRequest();
            }
        });
    }
    if (MainManager::Singleton() && !MainManager::m_Initialized) {
        request->isNeedPingGameServer = true;
    }
    return request;
}

}  // namespace

engine::Task<void> WWWRequestManager::CreateRequestAPIByData(DataPtr data, bool ignoreAddToRepeat,
                                                             bool isFromWWWManager) {
    if (!data || !CompleteRecord(*this, data, ignoreAddToRepeat, isFromWWWManager)) {
        co_return;
    }
    auto request = MakeInFlight(*this, data, isFromWWWManager);
    {
        auto pending = request->SendRequestAPI();
        co_await pending;
    }
}

engine::Task<engine::JSONNode> WWWRequestManager::CreateRequestAPIByDataAsync(DataPtr data, bool ignoreAddToRepeat,
                                                                              bool isFromWWWManager) {
    if (!data || !CompleteRecord(*this, data, ignoreAddToRepeat, isFromWWWManager)) {
        co_return engine::JSONNode(nullptr);
    }
    auto request = MakeInFlight(*this, data, isFromWWWManager);
    auto pending = request->SendRequestAPIAsync();
    co_return co_await pending;
}

void WWWRequestManager::CreateRequestAPIWithoutReact(std::string url, Values values) {
    auto data = WWWRequestData::Create();
    data->url = std::move(url);
    data->urlValues = std::move(values);
    data->requestId = WWWRequestManager::NewRequestId();
    data->fullUrl = WrapAndGetUrl(data->url, data->requestId, data->urlValues);
    data->reactToSuccess = ReactionToResponse::NoReact;
    auto request = CreateRequest(data);
    request->SendRequestAPI();
}

void WWWRequestManager::CreateRequestPingServerOnStart(std::string url, Action callbackSuccess,
                                                       Action callbackFailure) {
    auto data = WWWRequestData::Create();
    data->fullUrl = std::move(url);
    data->callbackSuccess = std::move(callbackSuccess);
    data->callbackFailure = std::move(callbackFailure);
    auto request = CreateRequest(data);
    request->SendRequestPingServerOnStart();
}

void WWWRequestManager::ReturnNullJSONAfterFrame(JsonCallback callback) { CallWithNullAfterFrame(std::move(callback)); }

// --- re-synchronisation and counts -----------------------------------------------

void WWWRequestManager::StartSynchronize(std::optional<std::string> handledUrl,
                                         std::optional<std::string> handledResponseText) {
    UIManager::SyncType kind = UIManager::SyncType::Default;
    if (handledUrl) {
        const std::string& url = *handledUrl;
        const auto has = [&url](const char* part) { return url.find(part) != std::string::npos; };
        if (has("Dirigible/complete") || has("Dirigible/buy_and_complete") || has("Dirigible/get_bonus")) {
            kind = UIManager::SyncType::Dirigible;
        } else if (has("Orderdesk/complete") || has("Orderdesk/buy_and_complete") || has("Orderdesk/get_bonus")) {
            kind = UIManager::SyncType::OrderBoard;
        }
    }
    ++synchronizeRequests;
    // An answer in hand means the server was reached and refused: the window
    // tells the refusal's code, not a connection lost.
    const UIManager::ErrorCode code =
        handledResponseText ? UIManager::ErrorCode::Server_False : UIManager::ErrorCode::Internet;
    if (UIManager* ui = UIManager::Singleton()) {
        ui->ShowErroUI(code, std::move(handledUrl), std::move(handledResponseText), std::nullopt, kind);
    }
}

bool WWWRequestManager::IsBeforeFarmOpen() { return MainManager::Singleton() != nullptr && !MainManager::isInitialized(); }

void WWWRequestManager::StopAllNoneRepeatRequests() {
    // A stop only marks the request; copying guards against a list change anyway.
    auto stops = OnStopNoneRepeatRequest;
    for (auto& [request, stop] : stops) {
        if (stop) {
            stop();
        }
    }
}

namespace {
bool IsWaiting(WWWRequestManager::ResponseResult result) {
    return result == WWWRequestManager::ResponseResult::WaitResponse ||
           result == WWWRequestManager::ResponseResult::StartWaitResponse;
}
}  // namespace

int WWWRequestManager::CountOfActiveWaitResponse() const {
    int count = 0;
    for (const auto& request : listActiveRequests) {
        if (request && request->responseResult == ResponseResult::StartWaitResponse) {
            ++count;
        }
    }
    return count;
}

int WWWRequestManager::CountOfActiveResponseByRequestId(double requestId) const {
    int count = 0;
    for (const auto& request : listActiveRequests) {
        if (!request || !IsWaiting(request->responseResult)) {
            continue;
        }
        const auto& data = *request->baseData;
        if (!data.isBundle && !data.isTexture && data.requestId > 1 && data.requestId < requestId) {
            ++count;
        }
    }
    for (const auto& data : heldBeforeSend) {
        if (!data->isBundle && !data->isTexture && data->requestId > 1 && data->requestId < requestId) {
            ++count;
        }
    }
    return count + WWWRepeatRequestManager::Singleton().CountOfActiveResponseByRequestId(requestId);
}

int WWWRequestManager::CountOfActiveResponseByTag(const std::string& tag, double requestId) const {
    int count = 0;
    for (const auto& request : listActiveRequests) {
        if (!request || !IsWaiting(request->responseResult) || !request->baseData->HasTag(tag)) {
            continue;
        }
        const double id = request->baseData->requestId;
        if (requestId < 1 || (id > 1 && id < requestId)) {
            ++count;
        }
    }
    for (const auto& data : heldBeforeSend) {
        const double id = data->requestId;
        if (data->HasTag(tag) && (requestId < 1 || (id > 1 && id < requestId))) {
            ++count;
        }
    }
    return count + WWWRepeatRequestManager::Singleton().CountOfActiveResponseByTag(tag, requestId);
}

void WWWRequestManager::CheckInitializeResponseTags(WWWRequestData& data) const {
    if (!isFixResortInventoryResponse) {
        return;
    }
    const std::string* command = nullptr;
    for (std::size_t i = 0; i + 1 < data.urlValues.size(); ++i) {
        if (data.urlValues[i] == "url_path") {
            command = &data.urlValues[i + 1];
            break;
        }
    }
    if (!command) {
        return;
    }
    if (inventoryTagResponseList) {
        for (const auto& entry : *inventoryTagResponseList) {
            if (*command == entry) {
                data.AddTag("inventory");
            }
        }
    }
    if (inventoryTagResponseStartList) {
        for (const auto& prefix : *inventoryTagResponseStartList) {
            if (command->rfind(prefix, 0) == 0) {
                data.AddTag("inventory");
            }
        }
    }
}

void WWWRequestManager::AddToStartCheckInternetRequestList(const std::string& url) {
    startCheckInternetRequestList.push_back(url);
}

void WWWRequestManager::ResetStartCheckInternetRequestList() { startCheckInternetRequestList.clear(); }

bool WWWRequestManager::IsInStartCheckInternetRequestList(const std::string& url) const {
    return std::find(startCheckInternetRequestList.begin(), startCheckInternetRequestList.end(), url) !=
           startCheckInternetRequestList.end();
}

void WWWRequestManager::HoldBeforeSend(const DataPtr& data) {
    if (data && std::find(heldBeforeSend.begin(), heldBeforeSend.end(), data) == heldBeforeSend.end()) {
        heldBeforeSend.push_back(data);
    }
}

void WWWRequestManager::ReleaseHeld(const WWWRequestData* data) {
    std::erase_if(heldBeforeSend, [data](const DataPtr& held) { return held.get() == data; });
}

WWWRequestManager::HeldBeforeSendScope::HeldBeforeSendScope(DataPtr data) : data_(std::move(data)) {
    if (data_) {
        Singleton().HoldBeforeSend(data_);
    }
}

void WWWRequestManager::HeldBeforeSendScope::Release() {
    if (data_) {
        Singleton().ReleaseHeld(data_.get());
        data_.reset();
    }
}

void WWWRequestManager::AddStopNoneRepeatRequest(const WWWRequest* request, Action stop) {
    OnStopNoneRepeatRequest.emplace_back(request, std::move(stop));
}

void WWWRequestManager::RemoveStopNoneRepeatRequest(const WWWRequest* request) {
    std::erase_if(OnStopNoneRepeatRequest, [request](const auto& entry) { return entry.first == request; });
}

// --- downloads -----------------------------------------------------------------------

void WWWRequestManager::LoadAssetBundle(BundleCallback callbackBundle, ProgressCallback callbackBundleProgress,
                                        std::string url, std::uint32_t version, std::string bundleName,
                                        std::uint32_t crc, engine::Hash128 versionHash) {
    auto data = WWWRequestData::Create();
    data->fullUrl = std::move(url);
    data->bundleVersion = version;
    data->bundleName = std::move(bundleName);
    data->bundleCRC = crc;
    data->bundleVersionHash = versionHash;
    data->callbackBundle = std::move(callbackBundle);
    data->callbackBundleProgress = std::move(callbackBundleProgress);
    data->isBundle = true;
    data->maxSentCount = -1;
    data->callbackAddToRepeatRequestManager = data->MakeAddToRepeatAction();
    LoadAssetBundleByData(data);
}

void WWWRequestManager::LoadAssetBundleByData(DataPtr data) { CreateRequest(std::move(data))->LoadAssetBundle(); }

void WWWRequestManager::LoadTexture(std::string url, TransferCallback callback) {
    auto data = WWWRequestData::Create();
    data->fullUrl = std::move(url);
    data->callbackFBAvatar = std::move(callback);
    data->isTexture = true;
    data->isNotText = true;
    data->maxSentCount = textureSentRequestMaxCount;
    data->callbackAddToRepeatRequestManager = data->MakeAddToRepeatAction();
    LoadTextureByData(data);
}

void WWWRequestManager::LoadTextureByData(DataPtr data) { CreateRequest(std::move(data))->LoadTexture(); }

void WWWRequestManager::LoadAssetBundleList(std::string url, JsonCallback callback) {
    auto data = WWWRequestData::Create();
    data->fullUrl = std::move(url);
    data->callbackApiSuccess = callback;
    data->callbackApiFailure = std::move(callback);
    CreateRequest(data)->LoadAssetBundleList();
}

engine::Task<engine::JSONNode> WWWRequestManager::LoadAssetBundleListTask(std::string url) {
    auto data = WWWRequestData::Create();
    data->fullUrl = std::move(url);
    auto request = CreateRequest(data);
    auto pending = request->LoadAssetBundleListTask();
    co_return co_await pending;
}

void WWWRequestManager::GetServiceStatusFromServer(std::string url, JsonCallback callbackSuccess,
                                                   JsonCallback callbackFailure) {
    auto data = WWWRequestData::Create();
    data->fullUrl = std::move(url);
    data->callbackApiSuccess = std::move(callbackSuccess);
    data->callbackApiFailure = std::move(callbackFailure);
    CreateRequest(data)->LoadServerStatusData();
}
