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

namespace {

constexpr const char* kPlatformName = "Android";

std::string ServerFileUrl(std::string_view file) {
    std::string url = WWWRequestManager::URL_DOMAIN;
    url += MainManager::VERSION_CODE_URL;
    url += '/';
    url += file;
    return url;
}

std::string TimeStamp() { return engine::Crypto::DoubleToText(TimeManager::currentTime()); }

std::vector<std::string> SplitUnderscore(const std::string& id) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t next = id.find('_', start);
        parts.push_back(id.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) {
            return parts;
        }
        start = next + 1;
    }
}

std::string JoinWith(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

// The first `count` characters of UTF-8 text (never a cut inside a character).
std::string CutCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (characters == count) {
                return text.substr(0, i);
            }
            ++characters;
        }
    }
    return text;
}

std::string DeviceValue(const std::string& raw) {
    return raw.empty() ? std::string() : engine::Url::Encode(CutCharacters(raw, 50));
}

std::optional<engine::HttpForm> FormFromReferer(const std::optional<engine::JSONNode>& installReferer) {
    if (!installReferer || !installReferer->IsObject()) {
        return std::nullopt;
    }
    engine::HttpForm form;
    for (const auto& [key, value] : installReferer->Children()) {
        form.AddField(key, value.Value());
    }
    return form;
}

// The URL of a failed request without the values that prove the player's
// identity: the report travels as a plain form and may be read by anyone
// who reads the server's logs.
std::string WithoutSecrets(const std::string& url) {
    const std::size_t question = url.find('?');
    if (question == std::string::npos) {
        return url;
    }
    std::string out = url.substr(0, question + 1);
    const std::string query = url.substr(question + 1);
    std::size_t start = 0;
    bool first = true;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        if (key == WWWManager::FIELD_UHASH || key == WWWManager::FIELD_HASH) {
            pair = key + "=";
        }
        if (!first) {
            out += '&';
        }
        out += pair;
        first = false;
        start = end + 1;
    }
    return out;
}

bool IsWhollyDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Local calendar date of the device.
std::tm LocalDate() {
    const double local = engine::Clock::UnixNow() + engine::Clock::LocalOffsetSeconds();
    const auto seconds = static_cast<std::time_t>(std::floor(local));
    std::tm date{};
    gmtime_r(&seconds, &date);
    return date;
}

// One plain transfer outside the request manager, kept until it ends; its
// result is not read.
engine::Routine PlainTransfer(std::string url, std::optional<engine::HttpForm> form) {
    engine::HttpRequestOptions options;
    options.timeoutSeconds = WWWRequestManager::responseMaxWaitTime;
    auto request = form ? engine::HttpClient::Post(url, *form, options) : engine::HttpClient::Get(url, options);
    while (request && !request->IsDone()) {
        co_await engine::EndOfFrame();
    }
}

}  // namespace

// --- the object ----------------------------------------------------------------

const std::vector<std::string>& WWWManager::HERO_NAME_ID() {
    static const std::vector<std::string> heroes = {"maria", "kevin", "grace", "abby"};
    return heroes;
}

const std::vector<std::pair<std::string, std::string>>& WWWManager::NAME_ID_SERVER_CLIENT() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"agro_plot", "field"},
        {"building_mine", "outmap_mine"},
        {"building_silo", "storage_silo"},
        {"building_barn", "storage_barn"},
        {"building_dog_house", "animalhouse_dog"},
        {"building_horse_house", "animalhouse_horse"},
        {"building_duck_house", "animalhouse_duck"},
        {"building_rabbit_house", "animalhouse_rabbit"},
        {"animal_pet_dog", "rareanimal_dog"},
        {"animal_pet_horse", "rareanimal_horse"},
        {"animal_pet_duck", "rareanimal_duck"},
        {"animal_pet_rabbit", "rareanimal_rabbit"},
        {"decoration_stone_wall", "fence_stone_wall"},
        {"decoration_wooden_gate", "fence_wooden_gate"},
        {"decoration_wooden_fence", "fence_wooden"},
        {"decoration_white_gate", "fence_white_gate"},
        {"decoration_white_fence", "fence_white"},
        {"decoration_snow_tile", "decorationtile_snow"},
        {"decoration_valentine_gazebo", "decoration_romantic_gazebo"},
    };
    return table;
}

WWWManager& WWWManager::Singleton() {
    static WWWManager manager;
    auto& profileHooks = ProfileManager::facade();
    if (!profileHooks.isCallbackFromLocal) {
        profileHooks.isCallbackFromLocal = [] { return WWWManager::Singleton().isCallbackFromLocal; };
    }
    if (!profileHooks.sendUser) {
        profileHooks.sendUser = [] { WWWManager::Singleton().SendUser(); };
    }
    return manager;
}

void WWWManager::ResetStaticParams() {
    WWWManager& self = Singleton();
    self.map_id_server_id.clear();
    self.isCallbackFromLocal = false;
    self.m_IsCoopDataUpdating = false;
    self.m_IsCoopEventDataUpdating = false;
    self.m_CoopRefreshCallbacks.clear();
    self.m_CoopEventRefreshCallbacks.clear();
    self.LAST_PRODUCTION_ADD_TO_QUEUE = 0;
    self.LAST_PRODUCTION_SPEEDUP_DIFF = 0.f;
    self.m_CollectFieldSpeedUpByLvlUp = false;
    self.m_CollectFieldServerIds.clear();
    self.m_CollectFieldMovings.clear();
    self.m_CollectTreeSpeedUpByLvlUp = false;
    self.m_CollectTreeServerIds.clear();
    self.m_CollectTreeMovings.clear();
    self.m_BuyPlantServerIds.clear();
    self.m_BuyPlantNameId.clear();
    self.m_SliceSubscription = engine::Subscription();
    isWaitInventory = false;
    drawHt = nullptr;
}

WWWManager::AnswerReaders& WWWManager::answerReaders() {
    static AnswerReaders readers;
    return readers;
}

WWWManager::FeatureHooks& WWWManager::featureHooks() {
    static FeatureHooks hooks;
    return hooks;
}

void WWWManager::ClearHooks() {
    answerReaders() = AnswerReaders{};
    featureHooks() = FeatureHooks{};
}

void WWWManager::Initialize() {
    m_CollectFieldServerIds.clear();
    m_CollectFieldMovings.clear();
    m_CollectTreeServerIds.clear();
    m_CollectTreeMovings.clear();
    m_BuyPlantServerIds.clear();
    m_SliceSubscription = engine::Subscription();
    if (const auto& subscribe = featureHooks().subscribeSliceEnded) {
        m_SliceSubscription = subscribe([] { WWWManager::Singleton().SliceHandler(); });
    }
}

WWWManager::Values WWWManager::WithUid(std::initializer_list<std::string> pairs) {
    Values values;
    values.reserve(2 + pairs.size());
    values.emplace_back(FIELD_UID);
    values.push_back(WWWRequestManager::myUID);
    values.insert(values.end(), pairs.begin(), pairs.end());
    return values;
}

bool WWWManager::IsLoadingChain() { return MainManager::Singleton() != nullptr && !MainManager::m_Initialized; }

// --- signing ---------------------------------------------------------------------

std::string WWWManager::Wrap(const Values& values) { return Wrap(WWWRequestManager::URL_FOR_API, values); }

std::string WWWManager::Wrap(const std::string& url, const Values& values) {
    WWWRequestManager::lastRequestId = TimeManager::currentTime();
    return WWWRequestManager::WrapAndGetUrl(url, WWWRequestManager::lastRequestId, values);
}

std::optional<std::map<std::string, std::string>> WWWManager::GetUrlParamsFromValues(const Values& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> params;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        params.try_emplace(values[i], values[i + 1]);
    }
    return params;
}

WWWManager::Values WWWManager::InsertBalloonSellerParams(Values values) {
    const auto& hooks = featureHooks();
    if (!hooks.balloonSellerIsActiveCompetition || !hooks.balloonSellerIsActiveCompetition()) {
        return values;
    }
    const std::string eid = hooks.balloonSellerEid ? hooks.balloonSellerEid() : std::string();
    if (eid.empty()) {
        return values;
    }
    values.insert(values.end(), {"bs_event", "1", FIELD_EVENT, "marius_compete", FIELD_EID, eid, FIELD_ZONE,
                                 std::to_string(TimezoneConfig::ZonePositiveOrZero())});
    return values;
}

// --- send variants -----------------------------------------------------------------

void WWWManager::Coroutine(Callback callback, Values values) {
    Coroutine(std::move(callback), std::nullopt, false, false, std::move(values));
}

void WWWManager::Coroutine(Callback callback, Form form, bool ignoreError, bool isHandleResponse2, Values values) {
    CoroutineMain(std::move(callback), WWWRequestManager::URL_FOR_API, std::move(form), ignoreError,
                  isHandleResponse2, false, false, std::move(values));
}

void WWWManager::Coroutine(Callback callback, bool ignoreError, bool isHandleResponse2, Values values) {
    Coroutine(std::move(callback), std::nullopt, ignoreError, isHandleResponse2, std::move(values));
}

void WWWManager::Coroutine(Callback callback, std::string url, Form form, bool ignoreError, bool isHandleResponse2,
                           Values values) {
    CoroutineMain(std::move(callback), std::move(url), std::move(form), ignoreError, isHandleResponse2, false, false,
                  std::move(values));
}

void WWWManager::CoroutineDontParse(Callback callback, bool dontParseByLocalServer, Values values) {
    CoroutineMain(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, false,
                  dontParseByLocalServer, false, std::move(values));
}

void WWWManager::CoroutineIgnoreBatching(Callback callback, Values values) {
    CoroutineMain(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, false, false, true,
                  std::move(values));
}

void WWWManager::CoroutineMain(Callback callback, std::string url, Form form, bool /*ignoreError*/,
                               bool /*isHandleResponse2*/, bool dontParseByLocalServer, bool ignoreBatching,
                               Values values) {
    // Not awaited: the builder returns at once and the callback runs later.
    auto send = WWWRequestManager::Singleton().CreateRequestAPI(std::move(url), std::move(callback), nullptr,
                                                                std::move(form), dontParseByLocalServer,
                                                                ignoreBatching, std::move(values));
    static_cast<void>(send);
}

void WWWManager::Coroutine(Callback callback, std::string url, Form form, bool dontParseByLocalServer,
                           Callback failure, Action repeatTrue, Reaction reactToRepeatedTrue, bool ignoreBatching,
                           Values values) {
    WWWRequestManager::Singleton().CreateRequestAPI(std::move(url), std::move(callback), std::move(failure),
                                                    std::move(repeatTrue), nullptr, reactToRepeatedTrue,
                                                    Reaction::NoReact, std::move(form), dontParseByLocalServer,
                                                    ignoreBatching, std::move(values));
}

void WWWManager::Coroutine(Callback callback, Callback failure, Action repeatTrue, Values values) {
    Coroutine(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, std::move(failure),
              std::move(repeatTrue), Reaction::NoReact, false, std::move(values));
}

void WWWManager::Coroutine(Callback callback, Callback failure, Reaction reactToRepeatedTrue, Values values) {
    Coroutine(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, std::move(failure), nullptr,
              reactToRepeatedTrue, false, std::move(values));
}

void WWWManager::CoroutineIgnoreBatching(Callback callback, Callback failure, Action repeatTrue, Values values) {
    Coroutine(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, std::move(failure),
              std::move(repeatTrue), Reaction::NoReact, true, std::move(values));
}

void WWWManager::CoroutineForRepeatTrue(Callback callback, Values values) {
    Action repeatTrue;
    if (callback) {
        repeatTrue = [callback] { callback(engine::JSONNode(nullptr)); };
    }
    Coroutine(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, nullptr,
              std::move(repeatTrue), Reaction::NoReact, false, std::move(values));
}

void WWWManager::CoroutineReloadable(Callback callback, Values values) {
    CoroutineReloadableMain(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, false,
                            std::move(values));
}

void WWWManager::CoroutineReloadable(Callback callback, Form form, bool /*ignoreError*/, bool dontParseByLocalServer,
                                     Values values) {
    CoroutineReloadableMain(std::move(callback), WWWRequestManager::URL_FOR_API, std::move(form),
                            dontParseByLocalServer, false, std::move(values));
}

void WWWManager::CoroutineReloadableIgnoreBatching(Callback callback, Values values) {
    CoroutineReloadableMain(std::move(callback), WWWRequestManager::URL_FOR_API, std::nullopt, false, true,
                            std::move(values));
}

void WWWManager::CoroutineReloadableMain(Callback callback, std::string url, Form form, bool dontParseByLocalServer,
                                         bool ignoreBatching, Values values) {
    WWWRequestManager::Singleton().CreateRequestAPI(std::move(url), std::move(callback), nullptr, std::move(form),
                                                    dontParseByLocalServer, -1, ignoreBatching, std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::CoroutineReloadable(Values values) {
    co_return co_await WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, std::nullopt,
                                                                       false, -1, std::move(values));
}

// --- local answer road ---------------------------------------------------------------

namespace {

struct LocalRequestTags {
    std::vector<std::string> tags;
    std::string waitTag;
};

// The ordering tags of the real request behind a locally answered action.
LocalRequestTags TagsOfLocalRequest(const std::string& requestName, const WWWManager::Values& values) {
    if (requestName == "collect_crops") {
        return {{"agro", "agro_collect"}, "agro"};
    }
    if (requestName == "buy_plants") {
        return {{"agro", "agro_buy"}, "agro"};
    }
    if (requestName == "collect_fruits") {
        return {{"tree", "tree_collect"}, "tree"};
    }
    if (requestName == "feed_animals" || requestName == "collect_animals") {
        std::string animal;
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            if (values[i] == WWWManager::FIELD_URL_PATH) {
                animal = values[i + 1].substr(values[i + 1].rfind('/') + 1);
                break;
            }
        }
        const std::string mapTag = "map_" + animal;
        return {{"animal", requestName == "feed_animals" ? "animal_feed" : "animal_collect", mapTag}, mapTag};
    }
    return {};
}

}  // namespace

void WWWManager::LocalServerCoroutine(std::string requestName, Callback callback, bool ignoreProfile, Values values) {
    engine::RoutineScheduler::Start(
        LocalServerRoutine(std::move(requestName), std::move(callback), ignoreProfile, std::move(values)));
}

engine::Routine WWWManager::LocalServerRoutine(std::string requestName, Callback callback, bool ignoreProfile,
                                               Values values) {
    const bool isInventory = requestName == "get_sklad";
    if (isInventory && WWWRequestManager::isFixResortInventoryResponse &&
        WWWRequestManager::Singleton().CountOfActiveResponseByTag("inventory", 0) > 0) {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        if (callback) {
            callback(engine::JSONNode(nullptr));
        }
        StartWaitInventoryLocalServer();
        co_return;
    }

    std::optional<engine::JSONNode> local;
    if (const auto& router = featureHooks().localRouter) {
        local = router(requestName, GetUrlParamsFromValues(values).value_or(std::map<std::string, std::string>{}));
    }
    Callback realCallback;
    if (local) {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        if (callback) {
            isCallbackFromLocal = true;
            callback(*local);
            isCallbackFromLocal = false;
        }
        if (requestName == "collect_animals") {
            values.insert(values.end(), {"rand_value", (*local)["animal"]["rand"].Value()});
        }
        if (!ignoreProfile) {
            realCallback = [requestName](const engine::JSONNode& answer) {
                CallBackEmptyLocalServer(answer, requestName);
            };
        }
    } else {
        // No local handler answers this request yet: the caller gets the real
        // answer instead of a local one, so nothing waits forever.
        engine::Log::Info("WWWManager: no local answer for ", requestName, ", answering from the server");
        realCallback = [requestName, callback, ignoreProfile](const engine::JSONNode& answer) {
            if (callback) {
                callback(answer);
            }
            if (!ignoreProfile) {
                CallBackEmptyLocalServer(answer, requestName);
            }
        };
    }
    const LocalRequestTags tags = TagsOfLocalRequest(requestName, values);
    if (WWWRequestManager::isFixResortResponses && !tags.tags.empty()) {
        // Held back while an earlier request of the same kind waits for its
        // answer, so the server sees them in the order the player acted.
        WWWRequestManager& manager = WWWRequestManager::Singleton();
        auto data = WWWRequestManager::WWWRequestData::Create();
        data->url = WWWRequestManager::URL_FOR_API;
        data->urlValues = std::move(values);
        data->callbackApiSuccess = std::move(realCallback);
        data->requestId = WWWRequestManager::NewRequestId();
        WWWRequestManager::lastRequestId = data->requestId;
        for (const std::string& tag : tags.tags) {
            data->AddTag(tag);
        }
        while (manager.CountOfActiveResponseByTag(tags.waitTag, data->requestId) > 0) {
            co_await engine::EndOfFrame();
        }
        co_await manager.CreateRequestAPIByData(data, false, true);
        co_return;
    }
    if (isInventory) {
        CoroutineReloadable(std::move(realCallback), std::move(values));
    } else {
        Coroutine(std::move(realCallback), std::move(values));
    }
}

void WWWManager::StartWaitInventoryLocalServer() {
    if (isWaitInventory) {
        return;
    }
    isWaitInventory = true;
    engine::RoutineScheduler::Start(WaitInventoryRoutine());
}

engine::Routine WWWManager::WaitInventoryRoutine() {
    do {
        co_await engine::EndOfFrame();
    } while (WWWRequestManager::Singleton().CountOfActiveResponseByTag("inventory", 0) > 0);
    isWaitInventory = false;
    LoadInventory(nullptr, true, false);
}

// --- common answer handler -------------------------------------------------------------

void WWWManager::CallbackBase(const engine::JSONNode& answer) {
    if (answer.IsNull()) {
        return;
    }
    const AnswerReaders& readers = answerReaders();
    if (readers.questsUpdateTask) {
        for (const auto& [unused, entry] : answer["Events"].Children()) {
            readers.questsUpdateTask(entry);
        }
    }
    if (readers.achievementsUpdate) {
        readers.achievementsUpdate(answer["Achievement_bonus"]);
    }
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && !main->isLoading && readers.mapObjectsManagerExists && readers.mapObjectsManagerExists()) {
        if (readers.mapObjectsUpdateVisitors) {
            readers.mapObjectsUpdateVisitors(answer);
        }
        if (readers.coopHouseUpdateProfileData) {
            readers.coopHouseUpdateProfileData(answer);
        }
    }
    if (readers.coopEventUpdateProfileData) {
        readers.coopEventUpdateProfileData(answer, false, false);
    }
    if (readers.captainsClubUpdateDataFromProfile) {
        readers.captainsClubUpdateDataFromProfile(answer);
    }
    if (readers.storybookUpdateFromProfile) {
        readers.storybookUpdateFromProfile(answer);
    }
    if (SanctuaryManager::Singleton() != nullptr && readers.sanctuaryIsInitedByLevel &&
        readers.sanctuaryIsInitedByLevel() && readers.sanctuaryUpdateDataFromProfile) {
        readers.sanctuaryUpdateDataFromProfile(answer);
    }
    ProfileManager::UpdateData(answer);
    for (const auto* reader :
         {&readers.balloonSellerUpdateProfileData, &readers.postmanUpdateProfileData,
          &readers.fortuneWheelUpdateProfileData, &readers.adventureCompetitionUpdateDataFromProfile,
          &readers.friendGiftSendUpdateFromProfile, &readers.friendGiftReceiveUpdateFromProfile,
          &readers.mapObjectSpeedupByAdUpdateFromProfile}) {
        if (*reader) {
            (*reader)(answer);
        }
    }
}

void WWWManager::CallBackEmptyLocalServer(const engine::JSONNode& answer, const std::string& requestName) {
    if (answer.IsNull()) {
        return;
    }
    const AnswerReaders& readers = answerReaders();
    if (readers.coopEventUpdateProfileData) {
        readers.coopEventUpdateProfileData(answer, false, false);
    }
    if (readers.captainsClubUpdateDataFromProfile) {
        readers.captainsClubUpdateDataFromProfile(answer);
    }
    ProfileManager::UpdateData(answer);
    for (const auto* reader :
         {&readers.balloonSellerUpdateProfileData, &readers.postmanUpdateProfileData,
          &readers.adventureCompetitionUpdateDataFromProfile, &readers.fortuneWheelUpdateProfileData,
          &readers.mapObjectSpeedupByAdUpdateFromProfile}) {
        if (*reader) {
            (*reader)(answer);
        }
    }
    if ((requestName != "orderdesk_buy_and_complete" && requestName != "orderdesk_speedup") ||
        !answer.HasKey("drop_material")) {
        return;
    }
    const engine::JSONNode drop = answer["drop_material"];
    std::vector<engine::JSONNode> entries;
    if (drop.IsArray() || drop.IsObject()) {
        for (const auto& [unused, entry] : drop.Children()) {
            entries.push_back(entry);
        }
    } else {
        entries.push_back(drop);
    }
    std::vector<std::string> materials;
    for (const engine::JSONNode& entry : entries) {
        std::string text = entry.Value();
        if (!text.empty() && text != MainManager::PARSER_EMTY) {
            materials.push_back(std::move(text));
        }
    }
    if (readers.orderBoardSetDropMaterialList) {
        readers.orderBoardSetDropMaterialList(std::move(materials));
    } else {
        engine::Log::Warning("WWWManager: dropped materials of an order arrived with no order board to keep them");
    }
}

void WWWManager::CallbackMoving(const std::vector<std::uint64_t>& movings) {
    const auto& setEndMove = answerReaders().movingSetEndMove;
    if (!setEndMove) {
        return;
    }
    for (const std::uint64_t moving : movings) {
        setEndMove(moving, true);
    }
}

void WWWManager::SyncByCoopEvent(Callback callback, bool hasPlots, bool hasOrderDesk,
                                 const std::optional<std::vector<std::uint64_t>>& mapIds) {
    Values values = WithUid({FIELD_URL_PATH, "Sync/start"});
    if (hasPlots) {
        values.insert(values.end(), {"fields", "1"});
    }
    if (hasOrderDesk) {
        values.insert(values.end(), {"orderdesk", "1"});
    }
    if (mapIds) {
        std::vector<std::string> serverIds;
        for (const std::uint64_t mapId : *mapIds) {
            if (auto serverId = GetServerId(mapId)) {
                serverIds.push_back(std::move(*serverId));
            }
        }
        values.insert(values.end(), {"map_ids", JoinWith(serverIds, ",")});
    }
    CoroutineReloadable(std::move(callback), std::move(values));
}

// --- ids and coordinates ------------------------------------------------------------------

std::string WWWManager::GetNameId_Client(const std::string& serverId) {
    if (serverId == "visitor_neighbors") {
        return "visitor";
    }
    if (serverId == "exp") {
        return "xp";
    }
    for (const auto& [server, client] : NAME_ID_SERVER_CLIENT()) {
        if (server == serverId) {
            return client;
        }
    }
    std::vector<std::string> parts = SplitUnderscore(serverId);
    const std::string& first = parts.front();
    const auto& hooks = featureHooks();
    if (first == "building") {
        parts.front() = hooks.isOfferBuilding && hooks.isOfferBuilding(serverId) ? "autobuilding" : "production";
    } else if (first == "territory") {
        parts.front() = "grass";
        if (parts.size() > 1 && IsWhollyDigits(parts[1])) {
            int number = 0;
            const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), number);
            if (error == std::errc()) {
                parts[1] = std::to_string(number - 1);
            }
        }
    } else if (first == "boardorder") {
        return "outmap_orders_board";
    } else if (first == "newspaper") {
        return "outmap_newspaper";
    } else if (first == "decoration") {
        if (hooks.isLimitedLifeDecoration && hooks.isLimitedLifeDecoration(serverId)) {
            parts.front() = "decorationlifetime";
        }
    } else {
        return serverId;
    }
    return JoinWith(parts, "_");
}

std::string WWWManager::GetNameId_Server(const std::string& clientId) {
    for (const auto& [server, client] : NAME_ID_SERVER_CLIENT()) {
        if (client == clientId) {
            return server;
        }
    }
    std::vector<std::string> parts = SplitUnderscore(clientId);
    if (parts.front() == "decorationlifetime") {
        parts.front() = "decoration";
    } else if (parts.front() == "production" || parts.front() == "autobuilding") {
        parts.front() = "building";
    } else {
        return clientId;
    }
    return JoinWith(parts, "_");
}

std::uint64_t WWWManager::GetClientMapId(const std::string& serverId) const {
    for (const auto& [mapId, id] : map_id_server_id) {
        if (id == serverId) {
            return mapId;
        }
    }
    return 0;
}

std::optional<std::string> WWWManager::GetServerId(std::uint64_t mapId) const {
    const auto found = map_id_server_id.find(mapId);
    if (found == map_id_server_id.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second;
}

namespace {

int FootprintHeight(const std::string& nameId, bool r) {
    engine::Vector2Int size{1, 1};
    if (!nameId.empty()) {
        size = MainManager::GetSize(nameId);
    }
    if (r) {
        size = MainManager::RotatedSize(size);
    }
    return size.y;
}

}  // namespace

engine::Vector2Int WWWManager::GetCoordinates_Client(int x, int y, const std::string& nameId, bool r) {
    const int h = FootprintHeight(nameId, r);
    return {y - 16, 16 - x - h};
}

engine::Vector2Int WWWManager::GetCoordinates_Server(int x, int y, const std::string& nameId, bool r) {
    const int h = FootprintHeight(nameId, r);
    return {16 - y - h, x + 16};
}

// --- player id, registration, account ----------------------------------------------------------

void WWWManager::LoadUID(Action callback, const std::string& gpgs_uid,
                         const std::optional<engine::JSONNode>& installReferer) {
    const std::string storedUid = engine::StoredSettings::GetString(KEY_UID);
    const std::string storedUHash = engine::StoredSettings::GetString(KEY_UHASH);
    if (!storedUid.empty() && !storedUHash.empty()) {
        WWWRequestManager::SetMyUID(storedUid);
        WWWRequestManager::SetMyUHash(storedUHash);
        if (callback) {
            callback();
        }
        return;
    }
    std::string url = ServerFileUrl("uid.php");
    url += "?did=";
    url += engine::Url::Encode(engine::DeviceInfo::UniqueId());
    if (!gpgs_uid.empty()) {
        url += "&gpgsuid=";
        url += engine::Url::Encode(gpgs_uid);
    }
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = url;
    data->fullUrl = url;
    data->postData = FormFromReferer(installReferer);
    data->callbackApiSuccess = [callback](const engine::JSONNode& answer) {
        const std::string uid = answer["uid"].Value();
        const std::string uhash = answer["uhash"].Value();
        if (uid.empty() || uhash.empty()) {
            engine::Log::Warning("WWWManager: the player id answer lacks an id or a hash; nothing stored");
            return;
        }
        SaveUID(uid, uhash);
        WWWRequestManager::SetMyUID(uid);
        WWWRequestManager::SetMyUHash(uhash);
        if (callback) {
            callback();
        }
    };
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

void WWWManager::SaveUID(const std::string& uid, const std::string& uhash) {
    engine::Log::MarkSecret(uid);
    engine::Log::MarkSecret(uhash);
    engine::StoredSettings::SetString(KEY_UID, uid);
    engine::StoredSettings::SetString(KEY_UHASH, uhash);
    if (!engine::StoredSettings::Save()) {
        engine::Log::Error("WWWManager: the player id could not be written to the stored settings");
    }
}

void WWWManager::CheckUser(const std::string& uid, Callback callback) {
    CoroutineReloadable(std::move(callback),
                        Values{FIELD_UID, uid, "did", engine::Url::Encode(engine::DeviceInfo::UniqueId()), "start", "1"});
}

void WWWManager::RegisterUser(const std::string& uid, Callback callback,
                              const std::optional<engine::JSONNode>& installReferer) {
    Values values{FIELD_UID, uid, "register", "1"};
    const std::string language = DeviceValue(engine::DeviceInfo::SystemLanguage());
    const std::string model = DeviceValue(engine::DeviceInfo::Model());
    const std::string name = DeviceValue(engine::DeviceInfo::DeviceName());
    const std::string os = DeviceValue(engine::DeviceInfo::OperatingSystem());
    values.insert(values.end(), {"device_model", model, "device_name", name, "os_version", os, "language", language});
    Coroutine(std::move(callback), FormFromReferer(installReferer), false, false, std::move(values));
}

std::string WWWManager::GetMacAddress() {
    for (const std::string& address : engine::DeviceInfo::MacAddresses()) {
        if (!address.empty()) {
            return address;
        }
    }
    return {};
}

void WWWManager::SaveErrorLog(const std::vector<std::string>& values) {
    std::string url = ServerFileUrl("save_log.php");
    url += "?uid=";
    url += engine::Url::Encode(WWWRequestManager::myUID);
    engine::HttpForm form;
    form.AddField(FIELD_UID, WWWRequestManager::myUID);
    form.AddField("platform", "android");
    form.AddField("lang", LocalizationManager::m_LangSname);
    form.AddField("version", std::to_string(MainManager::VERSION_CODE));
    form.AddField("errorCode", values.empty() ? std::string() : values[0]);
    form.AddField("lastUrl", values.size() < 2 ? std::string() : WithoutSecrets(values[1]));
    for (std::size_t i = 2; i + 1 < values.size(); i += 2) {
        form.AddField(values[i], values[i + 1]);
    }
    CoroutineLog(url, std::move(form), false);
}

void WWWManager::CoroutineLog(const std::string& url, Form form, bool /*ignoreError*/) {
    engine::RoutineScheduler::Start(PlainTransfer(url, std::move(form)));
}

void WWWManager::SendUser() {
    const auto& info = MainManager::myUserInfo;
    if (!info || !info->isInited) {
        engine::Log::Info("WWWManager: the user record is not read yet; not sent");
        return;
    }
    engine::HttpForm form;
    form.AddField("settings", info->ToJsonText());
    Coroutine(nullptr, std::move(form), false, false, WithUid({"save_settings", "1"}));
}

void WWWManager::SendNotifySettings(const std::string& value) {
    Coroutine(nullptr, std::nullopt, false, false,
              WithUid({"save_notify_settings", "1", "notify_settings", value}));
}

void WWWManager::LinkFB(const std::string& fb_uid, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({"save_facebook_uid", "1", "fbuid", engine::Url::Encode(fb_uid)}));
}

void WWWManager::LinkGS(const std::string& gs_uid, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({"save_gpgs_uid", "1", "gpgsuid", engine::Url::Encode(gs_uid)}));
}

void WWWManager::LinkPN(const std::string& token) {
    Coroutine(nullptr, std::nullopt, false, false,
              WithUid({"save_firebase_token", "1", "token", engine::Url::Encode(token)}));
}

void WWWManager::ApplyDeepLink(const std::string& deep_link, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({"apply_deep_link", "1", "deep_link", engine::Url::Encode(deep_link)}));
}

void WWWManager::GetProfile(Callback callback) {
    Coroutine(callback ? std::move(callback) : Callback(&WWWManager::CallbackBase), std::nullopt, false, false,
              WithUid({"get_user_box", "1"}));
}

void WWWManager::Collect_UpdateReward(Callback callback) {
    Coroutine(callback ? std::move(callback) : Callback(&WWWManager::CallbackBase), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Updatereward/collect", "version", std::to_string(MainManager::VERSION_CODE)}));
}

void WWWManager::Collect_ComebackReward() {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Comebackreward/collect", "version", std::to_string(MainManager::VERSION_CODE)}));
}

void WWWManager::Save_RateUsRating(int rating) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Rating/save", "rating", std::to_string(rating)}));
}

void WWWManager::Save_GPGSConnectState(int state) {
    if (WWWRequestManager::myUID.empty()) {
        engine::Log::Info("WWWManager: sign-in state not sent before the player id is known");
        return;
    }
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Gpgs/connect", "state", state == 1 ? "1" : "0"}));
}

void WWWManager::Save_GPGSConnectLogout() {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false, WithUid({FIELD_URL_PATH, "Gpgs/logout"}));
}

void WWWManager::Complete_Tutorial(Callback callback, int xp, int coins) {
    CoroutineReloadableIgnoreBatching(
        std::move(callback),
        WithUid({FIELD_URL_PATH, "Tutorial/complete", "xp", std::to_string(xp), "coins", std::to_string(coins)}));
}

void WWWManager::TutorialAnalyticsSendData(int step) {
    WWWRequestManager::Singleton().CreateRequestAPIWithoutReact(
        WWWRequestManager::URL_FOR_API, WithUid({FIELD_URL_PATH, "Tutorial/step", "step", std::to_string(step)}));
}

void WWWManager::GameAnalyticsSendData(const std::string& /*adventure_id*/, const std::string& /*action*/,
                                       const std::string& /*value*/) {
    // The server keeps no adventure analytics; the wrapper's call ends here.
}

// --- loading chain -----------------------------------------------------------------------------

void WWWManager::LoadGameSettings(Callback callback) {
    std::string url = ServerFileUrl("game_settings.php");
    url += "?uid=" + engine::Url::Encode(WWWRequestManager::myUID);
    url += "&platform=";
    url += kPlatformName;
    url += "&nocache=" + TimeStamp();
    url += "&version=" + std::to_string(MainManager::VERSION_CODE);
    WWWRequestManager::Singleton().LoadAssetBundleList(std::move(url), std::move(callback));
}

void WWWManager::LoadLocalization(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Settings/locale"}));
}

void WWWManager::LoadAssetBundleList(Callback callback, bool /*ignoreCache*/) {
    WWWRequestManager::Singleton().LoadAssetBundleList(PlatformUtilities::GetServerAssetPath() + "/version.txt?cache=" + TimeStamp(),
                                                       std::move(callback));
}

void WWWManager::LoadAssetBundleDictionary(Callback callback, bool /*ignoreCache*/) {
    WWWRequestManager::Singleton().LoadAssetBundleList(PlatformUtilities::GetServerAssetPath() + "/dictionary.txt?cache=" + TimeStamp(),
                                                       std::move(callback));
}

void WWWManager::LoadData(Callback callback) { CoroutineReloadable(std::move(callback), WithUid({})); }

void WWWManager::LoadInfo(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Shop/get"}));
}

void WWWManager::LoadInventory(Callback callback, bool fromSync, bool ignoreProfile) {
    Values values = WithUid({FIELD_URL_PATH, "Sklad/get_sklad"});
    if (!LocalServer::inited() || fromSync) {
        CoroutineReloadable(std::move(callback), std::move(values));
        return;
    }
    LocalServerCoroutine("get_sklad", std::move(callback), ignoreProfile, std::move(values));
}

void WWWManager::LoadQuests(Callback callback) {
    const auto& hooks = featureHooks();
    const int last = hooks.lastQuestCompleted ? hooks.lastQuestCompleted() : 0;
    CoroutineReloadable(std::move(callback),
                        WithUid({FIELD_URL_PATH, "Tasks/get_data", "last_completed", std::to_string(last)}));
    if (hooks.clearLastQuestCompleted) {
        hooks.clearLastQuestCompleted();
    }
}

void WWWManager::LoadAchievements(Callback callback) {
    CoroutineReloadable(std::move(callback), std::nullopt, false, true,
                        WithUid({FIELD_URL_PATH, "Achievement/get"}));
}

void WWWManager::LoadUser(const std::string& uid, Callback callback) {
    std::string url = ServerFileUrl("get_user.php");
    url += "?uid=" + engine::Url::Encode(uid);
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = url;
    data->fullUrl = url;
    data->callbackApiSuccess = [callback](const engine::JSONNode& answer) {
        if (answer.IsObject() && callback) {
            callback(answer);
        }
    };
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

void WWWManager::LoadTexture(const std::string& url, WWWRequestManager::TransferCallback callback) {
    WWWRequestManager::Singleton().LoadTexture(url, std::move(callback));
}

void WWWManager::LoadIcon(const std::string& key, WWWRequestManager::TransferCallback callback) {
    LoadTexture(WWWRequestManager::URL_DOMAIN + "assets/" + key, std::move(callback));
}

// --- feature loads, neighbours, gifts -------------------------------------------------------------

void WWWManager::LoadOrdersBoard(Callback action, bool tutorial, const std::string& seasonEventId) {
    Values values = WithUid({FIELD_URL_PATH, "Orderdesk/list"});
    if (tutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    if (!seasonEventId.empty()) {
        values.insert(values.end(), {"season_event", "1", FIELD_EID, seasonEventId});
    }
    const auto& seasonActive = featureHooks().seasonEventType1ActiveOnFarm;
    if (seasonActive && seasonActive()) {
        CoroutineReloadable(
            [action](const engine::JSONNode& answer) {
                if (action) {
                    action(answer);
                }
                CallbackBase(answer);
            },
            std::move(values));
        return;
    }
    CoroutineReloadable(std::move(action), std::move(values));
}

void WWWManager::LoadDirigibleOrders(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "Dirigible/list"}));
}

void WWWManager::LoadShipOrders(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "Boat/get/"}));
}

void WWWManager::LoadMarket(const std::string& uid, Callback callback, bool isPseudoSocket) {
    Values values = WithUid({FIELD_URL_PATH, "Market/get_list", "owner", uid});
    if (!isPseudoSocket) {
        CoroutineReloadable(std::move(callback), std::move(values));
        return;
    }
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = std::move(values);
    data->callbackApiSuccess = std::move(callback);
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, true, true);
    static_cast<void>(send);
}

void WWWManager::LoadNewspaper(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "Newspaper/get_list"}));
}

void WWWManager::LoadNewspaperByVideo(Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false, WithUid({FIELD_URL_PATH, "Newspaper/list_by_video"}));
}

void WWWManager::LoadLastChatMessages(Callback callback) {
    Values values = WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Coop/chat_get"});
    if (IsLoadingChain()) {
        CoroutineReloadableIgnoreBatching(std::move(callback), std::move(values));
    } else {
        CoroutineIgnoreBatching(std::move(callback), std::move(values));
    }
}

void WWWManager::LoadCoop(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Coop/get"}));
}

void WWWManager::LoadNeighbors(const std::vector<std::string>& uids, const std::vector<std::string>& fb_uids,
                               Callback callback) {
    if (uids.empty() && fb_uids.empty()) {
        if (callback) {
            callback(engine::JSONNode(nullptr));
        }
        return;
    }
    engine::HttpForm form;
    form.AddField("friends", JoinWith(uids, ","));
    form.AddField("fb_friends", JoinWith(fb_uids, ","));
    CoroutineReloadable(std::move(callback), std::move(form), false, true, WithUid({FIELD_URL_PATH, "Top/show"}));
}

void WWWManager::LoadCommunity(Callback callback) {
    Values values = WithUid({FIELD_URL_PATH, "Community/list"});
    if (IsLoadingChain()) {
        CoroutineReloadable(std::move(callback), std::move(values));
    } else {
        Coroutine(std::move(callback), std::nullopt, false, false, std::move(values));
    }
}

void WWWManager::LoadMail(Callback callback) {
    Values values = WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Material/feed"});
    if (IsLoadingChain()) {
        CoroutineReloadable(std::move(callback), std::move(values));
    } else {
        Coroutine(std::move(callback), std::nullopt, false, false, std::move(values));
    }
}

void WWWManager::LoadDailyBonus(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "Calendarbonus/get_config"}));
}

void WWWManager::LoadChef(Callback callback) {
    const std::tm date = LocalDate();
    const long offset = std::lround(TimezoneConfig::DeviceOffsetMinutes());
    CoroutineReloadable(std::move(callback),
                        WithUid({FIELD_URL_PATH, "Chef/get", "tz", std::to_string(offset), "y",
                                 std::to_string(date.tm_year + 1900), "m", std::to_string(date.tm_mon + 1), "d",
                                 std::to_string(date.tm_mday)}));
}

void WWWManager::LoadFishingSpots(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Fishing/get/"}));
}

void WWWManager::LoadStorybook(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Storybook/get/"}));
}

void WWWManager::LoadIsland(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Islands/get/"}));
}

void WWWManager::LoadBalloonSeller(Callback callback, int timeZoneGroup) {
    CoroutineReloadable(std::move(callback),
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_ZONE, std::to_string(timeZoneGroup), FIELD_URL_PATH,
                                 "MariusCompetition/get"}));
}

void WWWManager::LoadPostman(Callback callback, int timeZoneGroup) {
    CoroutineReloadable(std::move(callback),
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_EVENT, "archi", FIELD_ZONE,
                                 std::to_string(timeZoneGroup), FIELD_URL_PATH, "Competitionevents/get"}));
}

void WWWManager::SeasonEvent_Get(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Seasonevents/get"}));
}

void WWWManager::FindUser(const std::string& code, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Community/search", "code", engine::Url::Encode(code)}));
}

void WWWManager::SendInvite(const std::string& uid) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Community/request", "type", "neighbor", "request_ids", uid}));
}

void WWWManager::AcceptInvite(const std::string& uid) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Community/accept", "user_id", uid, "type", "community"}));
}

void WWWManager::DeclineInvite(const std::string& uid) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Community/decline", "user_id", uid, "type", "community"}));
}

void WWWManager::RemoveNeighbor(const std::string& uid) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Community/remove", "user_id", uid, "type", "community"}));
}

void WWWManager::SendGiftToNeighbor(const std::string& uid, std::function<void(const std::string&)> callback) {
    Coroutine(
        [uid, callback](const engine::JSONNode& answer) {
            CallbackBase(answer);
            if (callback) {
                callback(uid);
            }
        },
        std::nullopt, false, false, WithUid({FIELD_URL_PATH, "Gifts/send", FIELD_FRIEND_ID, uid}));
}

void WWWManager::CollectGiftFromNeighbor(const std::string& uid, const MainManager::Item& item) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Gifts/take", FIELD_FRIEND_ID, uid, FIELD_SNAME, item.name_id, FIELD_COUNT,
                       std::to_string(item.amount())}));
}

void WWWManager::StartOfferPackTimer(const std::string& /*offerId*/) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false, WithUid({FIELD_URL_PATH, "Main/startOfferTimer"}));
}

void WWWManager::Coop_GetData(const std::string& id, Callback callback, bool ignoreCache) {
    CoroutineReloadable(std::move(callback), WithUid({"coop_id", id, FIELD_CHECK_REPEAT, "0", "nocache",
                                                      ignoreCache ? "1" : "0", FIELD_URL_PATH, "Coop/get_info"}));
}

void WWWManager::preloadCoopData(const std::string& coopId, Action callback) {
    // A call while a refresh runs starts nothing; its callback waits with the
    // running refresh's (called when that one ends, or when its answer
    // arrives after the wait), so a tap during a refresh is not lost.
    if (callback) {
        m_CoopRefreshCallbacks.push_back(std::move(callback));
    }
    if (m_IsCoopDataUpdating) {
        return;
    }
    engine::RoutineScheduler::Start(UpdateCoopDataCorutine(coopId));
}

namespace {

bool IsLevelUpWindowCurrent() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->IsCurrentWindowLevelUp();
}

}  // namespace

void WWWManager::CallCoopRefreshCallbacks() {
    auto callbacks = std::move(m_CoopRefreshCallbacks);
    m_CoopRefreshCallbacks.clear();
    if (IsLevelUpWindowCurrent()) {
        return;
    }
    for (auto& callback : callbacks) {
        callback();
    }
}

engine::Routine WWWManager::UpdateCoopDataCorutine(std::string coopId) {
    double elapsed = 0;
    m_IsCoopDataUpdating = true;
    Coop_GetData(coopId, [](const engine::JSONNode& answer) { WWWManager::Singleton().UpdateDataHandler(answer); },
                 false);
    while (m_IsCoopDataUpdating && elapsed < 0.5) {
        elapsed += engine::Time::deltaTime();
        if (IsLevelUpWindowCurrent()) {
            m_CoopRefreshCallbacks.clear();
            co_return;
        }
        co_await engine::EndOfFrame();
    }
    CallCoopRefreshCallbacks();
}

void WWWManager::UpdateDataHandler(const engine::JSONNode& answer) {
    if (const auto& update = featureHooks().currentCoopUpdateParams) {
        update(answer["coop"]);
    }
    m_IsCoopDataUpdating = false;
    // Callbacks of calls made after the wait ended but before this answer.
    CallCoopRefreshCallbacks();
}

// --- buy requests ---------------------------------------------------------------------------------

namespace {

void HoldMovings(const std::vector<std::uint64_t>& movings) {
    if (const auto& setEndMove = WWWManager::answerReaders().movingSetEndMove) {
        for (const std::uint64_t moving : movings) {
            setEndMove(moving, false);
        }
    }
}

std::string JoinCounts(const std::vector<MainManager::Item>& items) {
    std::vector<std::string> counts;
    for (const MainManager::Item& item : items) {
        counts.push_back(std::to_string(item.amount()));
    }
    return JoinWith(counts, ",");
}

}  // namespace

bool WWWManager::IsVisiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visiting != MainManager::Visiting::None;
}

void WWWManager::Buy(const std::vector<MainManager::Item>& items) {
    if (items.empty()) {
        engine::Log::Warning("WWWManager: a purchase of nothing is not sent");
        return;
    }
    const MainManager::Item& first = items.front();
    Values values;
    if (first.name_id == "pet_token") {
        std::vector<std::string> ids;
        for (const MainManager::Item& item : items) {
            ids.push_back(item.name_id);
        }
        values = WithUid({FIELD_URL_PATH, "Material/buy_tokens", "token_type", JoinWith(ids, ","), "amount",
                          JoinCounts(items)});
    } else {
        values = WithUid({FIELD_URL_PATH, "Material/buyforyourself/" + first.name_id, FIELD_COUNT,
                          std::to_string(first.amount())});
    }
    const std::string failedUrl = "Material/buyforyourself/" + first.name_id;
    Coroutine(
        &WWWManager::CallbackBase,
        [failedUrl](const engine::JSONNode& answer) {
            if (answer.IsObject() && answer["error"] == "not enought founds") {
                if (UIManager* ui = UIManager::Singleton()) {
                    ui->ShowErroUI(UIManager::ErrorCode::Server_False, failedUrl, answer.ToString(), std::nullopt,
                                   UIManager::SyncType::Default);
                }
            }
        },
        Action([] {
            CallbackBase(engine::JSONNode(nullptr));
            WWWManager::Singleton().LoadInventory(nullptr, true, false);
        }),
        std::move(values));
}

void WWWManager::Buy(const std::string& name_id, const std::optional<BuyMapObject>& mapObject,
                     const std::vector<std::uint64_t>& movings, bool inventory) {
    const std::string type = MainManager::GetNameType(name_id);
    const auto& hooks = featureHooks();
    if (type == "agro") {
        if (mapObject) {
            if (auto serverId = GetServerId(mapObject->mapId)) {
                m_BuyPlantServerIds.push_back(std::move(*serverId));
            }
        }
        m_BuyPlantNameId = name_id;
        return;
    }
    HoldMovings(movings);
    if (mapObject && hooks.mapObjectSetInteractable) {
        hooks.mapObjectSetInteractable(mapObject->mapId, false);
    }
    const std::string serverName = GetNameId_Server(mapObject ? mapObject->nameId : name_id);
    const engine::Vector2Int coords =
        mapObject ? GetCoordinates_Server(mapObject->tile.x, mapObject->tile.y, mapObject->nameId, mapObject->rotated)
                  : engine::Vector2Int{0, 0};
    const std::string tempId = engine::Crypto::DoubleToText(TimeManager::currentTime());
    Values values;
    if (type == "field") {
        values = WithUid({FIELD_URL_PATH, "Shop/buy_plots", "coords",
                          std::to_string(coords.x) + ":" + std::to_string(coords.y)});
    } else if (type == "resource") {
        values = WithUid({FIELD_URL_PATH, "Shop/buy_product", FIELD_SNAME, serverName});
    } else {
        values = WithUid({FIELD_URL_PATH, "Shop/buy_product", FIELD_SNAME, serverName, FIELD_X,
                          std::to_string(coords.x), FIELD_Y, std::to_string(coords.y)});
        if (hooks.animalIsAdult && hooks.animalIsAdult(name_id)) {
            values.insert(values.end(), {"adult", "1"});
        }
        if (inventory) {
            values.insert(values.end(), {"from_sklad", "1"});
        }
    }
    if (mapObject) {
        values.insert(values.end(), {"corner", mapObject->rotated ? "1" : "0"});
    }
    values.insert(values.end(), {"temp_id", tempId});
    const std::string keptQuery = Wrap(values);
    const std::string tempKey = "temp_" + tempId;
    Callback purchase = [movings, mapObject, keptQuery, tempKey](const engine::JSONNode& answer) {
        WWWManager& self = WWWManager::Singleton();
        if (!movings.empty()) {
            CallbackMoving(movings);
        }
        if (mapObject) {
            if (answer.Exists() && !answer.IsNull() && !answer.HasKey("Product")) {
                if (UIManager* ui = UIManager::Singleton()) {
                    ui->ShowErroUI(UIManager::ErrorCode::Server_False, keptQuery, answer.ToString(), std::nullopt,
                                   UIManager::SyncType::Default);
                }
            }
            self.CallbackBuy(answer, *mapObject);
        }
        CallbackBase(answer);
        if (const auto& remove = featureHooks().localMapRemoveItem) {
            remove(tempKey);
        }
    };
    if (type == "field" || type == "production") {
        LocalServerCoroutine(type, std::move(purchase), false, std::move(values));
        return;
    }
    if (hooks.localMapAddItem) {
        hooks.localMapAddItem(tempKey, serverName);
    }
    Coroutine(std::move(purchase), nullptr, Reaction::Sync, std::move(values));
}

void WWWManager::Buy_Newspaper(const std::string& uid, int order_id, bool throughtNewspaperAd) {
    std::string command = "Market/purchase";
    if (uid == VIRTUAL_NEIGHBOR_UID) {
        std::string lower = uid;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        command += "_" + lower;
    }
    Values values = WithUid({FIELD_URL_PATH, command, "owner_uid", uid, FIELD_SLOT_ID, std::to_string(order_id + 1)});
    if (throughtNewspaperAd) {
        values.insert(values.end(), {"newspaper_ads", "1"});
    }
    Coroutine(&WWWManager::CallbackBase, nullptr,
              Action([order_id] {
                  const auto& hooks = featureHooks();
                  if (!hooks.marketStandPlayerOrderItem || !hooks.localInventoryChange) {
                      return;
                  }
                  if (auto item = hooks.marketStandPlayerOrderItem(order_id)) {
                      hooks.localInventoryChange(item->name_id, item->amount());
                  }
              }),
              std::move(values));
}

void WWWManager::CallbackBuy(const engine::JSONNode& answer, const BuyMapObject& mapObject) {
    const engine::JSONNode product = answer["Product"];
    if (product.Exists() && !product.IsNull()) {
        map_id_server_id[mapObject.mapId] = product["id"].Value();
    }
    const auto& hooks = featureHooks();
    if (hooks.mapObjectFillFromBuy) {
        hooks.mapObjectFillFromBuy(answer, mapObject.mapId, mapObject.tag);
    }
    if (hooks.mapObjectSetInteractable) {
        hooks.mapObjectSetInteractable(mapObject.mapId, true);
    }
}

void WWWManager::CallbackBuy_Plants(const engine::JSONNode& answer) {
    const auto& setDrops = featureHooks().fieldSetPlantDrops;
    for (const auto& [serverId, drops] : answer["plot"].Children()) {
        const std::string rdrop = drops["rdrop"].Value();
        const std::string tdrop = drops["tdrop"].Value();
        if (rdrop.empty() && tdrop.empty()) {
            continue;
        }
        const std::uint64_t mapId = GetClientMapId(serverId);
        if (mapId != 0 && setDrops) {
            setDrops(mapId, rdrop, tdrop);
        }
    }
    CallbackBase(answer);
}

// --- swipe batching -------------------------------------------------------------------------------

void WWWManager::SliceHandler() {
    if (!m_BuyPlantServerIds.empty()) {
        const bool visiting = IsVisiting();
        Values values = WithUid({FIELD_URL_PATH, visiting ? VALUE_HELP_FRIEND : "Shop/buy_seeds", FIELD_SNAME,
                                 m_BuyPlantNameId, "plot_ids", JoinWith(m_BuyPlantServerIds, ","), "time_shift",
                                 JoinWith(std::vector<std::string>(m_BuyPlantServerIds.size(), "0"), ",")});
        const std::string keptUrl = Wrap(values);
        LocalServerCoroutine(
            "buy_plants",
            [keptUrl](const engine::JSONNode& answer) {
                const bool none = answer.IsNull();
                if (none && TutorialManager::IsWaitEndSilentMainTutorial()) {
                    return;
                }
                if (!none && !answer.HasKey("plot")) {
                    if (UIManager* ui = UIManager::Singleton()) {
                        ui->ShowErroUI(UIManager::ErrorCode::Server_False, keptUrl, answer.ToString(), std::nullopt,
                                       UIManager::SyncType::Default);
                    }
                }
                WWWManager::Singleton().CallbackBuy_Plants(answer);
            },
            false, std::move(values));
        m_BuyPlantServerIds.clear();
        m_BuyPlantNameId.clear();
    }
    CollectFieldHandler(std::nullopt);
    CollectTreeHandler(std::nullopt);
}

void WWWManager::Collect_Field(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                               const std::optional<HelpData>& data, bool speedUpByLvlUp) {
    m_CollectFieldSpeedUpByLvlUp = speedUpByLvlUp;
    HoldMovings(movings);
    if (auto serverId = GetServerId(map_id)) {
        m_CollectFieldServerIds.push_back(std::move(*serverId));
    }
    m_CollectFieldMovings.insert(m_CollectFieldMovings.end(), movings.begin(), movings.end());
    if (data) {
        CollectFieldHandler(data);
    }
}

void WWWManager::Collect_Tree(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                              const std::optional<HelpData>& data, bool speedUpByLvlUp) {
    m_CollectTreeSpeedUpByLvlUp = speedUpByLvlUp;
    HoldMovings(movings);
    if (auto serverId = GetServerId(map_id)) {
        m_CollectTreeServerIds.push_back(std::move(*serverId));
    }
    m_CollectTreeMovings.insert(m_CollectTreeMovings.end(), movings.begin(), movings.end());
    if (data) {
        CollectTreeHandler(data);
    }
}

namespace {

struct PostmanValues {
    std::string eid;
    int day = 0;
    int zone = 0;
};

PostmanValues CurrentPostmanValues() {
    const auto& hooks = WWWManager::featureHooks();
    if (!hooks.postmanIsActiveCompetition || !hooks.postmanIsActiveCompetition()) {
        return {};
    }
    PostmanValues values;
    values.eid = hooks.postmanEid ? hooks.postmanEid() : std::string();
    values.day = hooks.postmanCurrentDayIndex ? hooks.postmanCurrentDayIndex() : 0;
    values.zone = TimezoneConfig::ZonePositiveOrZero();
    return values;
}

}  // namespace

void WWWManager::CollectFieldHandler(const std::optional<HelpData>& data) {
    if (m_CollectFieldServerIds.empty()) {
        return;
    }
    const std::vector<std::uint64_t> movings = m_CollectFieldMovings;
    const PostmanValues postman = CurrentPostmanValues();
    SliceHandlerBase(
        "Agrobatch/work", m_CollectFieldServerIds,
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        "agro", data, m_CollectFieldSpeedUpByLvlUp ? "unwithered_by_lvl" : "", "", postman.eid, postman.day,
        postman.zone);
    m_CollectFieldSpeedUpByLvlUp = false;
    m_CollectFieldMovings.clear();
}

void WWWManager::CollectTreeHandler(const std::optional<HelpData>& data) {
    if (m_CollectTreeServerIds.empty()) {
        return;
    }
    const std::vector<std::uint64_t> movings = m_CollectTreeMovings;
    const PostmanValues postman = CurrentPostmanValues();
    std::string seasonEvent;
    const auto& seasonActive = featureHooks().seasonEventType1ActiveOnFarm;
    if (seasonActive && seasonActive() && OutmapSeasonEventType1Behaviour::m_Data) {
        seasonEvent = OutmapSeasonEventType1Behaviour::m_Data->eid;
    }
    SliceHandlerBase(
        "Treebatch/work", m_CollectTreeServerIds,
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        "tree", data, m_CollectTreeSpeedUpByLvlUp ? "collect_by_level" : "", seasonEvent, postman.eid, postman.day,
        postman.zone);
    m_CollectTreeSpeedUpByLvlUp = false;
    m_CollectTreeMovings.clear();
}

void WWWManager::SliceHandlerBase(const std::string& url_path_value, std::vector<std::string>& server_ids,
                                  Callback callback, const std::string& objectType,
                                  const std::optional<HelpData>& data, const std::string& speedUpByLvl,
                                  const std::string& seasonEvent, const std::string& postmanEvent, int postmanDay,
                                  int postmanZone) {
    const bool visiting = IsVisiting();
    Values values = WithUid({FIELD_OBJECT_TYPE, objectType, FIELD_URL_PATH,
                             visiting ? std::string(VALUE_HELP_FRIEND) : url_path_value,
                             visiting ? FIELD_OBJECT_IDS : FIELD_IDS, JoinWith(server_ids, ",")});
    if (visiting) {
        values.insert(values.end(), {FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
    }
    if (data) {
        values.insert(values.end(), {FIELD_HELP_FLAG, "1", FIELD_HELPER_UID, data->friendUid, FIELD_HELP_KEY, data->key});
    }
    if (!speedUpByLvl.empty()) {
        values.insert(values.end(), {speedUpByLvl, "1"});
    }
    if (!seasonEvent.empty()) {
        values.insert(values.end(), {"season_event", "1", FIELD_EID, seasonEvent});
    }
    if (!postmanEvent.empty() && postmanDay >= 1) {
        values.insert(values.end(), {FIELD_EVENT, "archi", FIELD_EID, postmanEvent, "cday", std::to_string(postmanDay),
                                     FIELD_ZONE, std::to_string(postmanZone)});
    }
    const int count = static_cast<int>(server_ids.size());
    if (visiting) {
        Coroutine(std::move(callback), std::nullopt, false, false, std::move(values));
        if (const auto& helpTask = featureHooks().coopSetTaskHelpCoopMember) {
            helpTask(count);
        }
    } else {
        LocalServerCoroutine(objectType == "tree" ? "collect_fruits" : "collect_crops", std::move(callback), false,
                             std::move(values));
    }
    server_ids.clear();
}

// --- collect, speed-up and feed ---------------------------------------------------------------------

std::optional<std::string> WWWManager::ServerIdFor(std::uint64_t mapId, std::string_view what) const {
    auto serverId = GetServerId(mapId);
    if (!serverId) {
        // A request naming no object would act on whatever the server finds
        // under an empty id; the action is left to the next synchronisation.
        engine::Log::Warning("WWWManager: ", what, " of a map object without a server id is not sent");
    }
    return serverId;
}

void WWWManager::AppendSeasonEventPairs(Values& values) {
    const auto& seasonActive = featureHooks().seasonEventType1ActiveOnFarm;
    if (seasonActive && seasonActive() && OutmapSeasonEventType1Behaviour::m_Data) {
        values.insert(values.end(), {"season_event", "1", FIELD_EID, OutmapSeasonEventType1Behaviour::m_Data->eid});
    }
}

void WWWManager::AppendPostmanPairs(Values& values) {
    const PostmanValues postman = CurrentPostmanValues();
    // Without a day task there is no day to send: the pairs are left out.
    if (!postman.eid.empty() && postman.day >= 1) {
        values.insert(values.end(), {FIELD_EVENT, "archi", FIELD_EID, postman.eid, "cday", std::to_string(postman.day),
                                     FIELD_ZONE, std::to_string(postman.zone)});
    }
}

void WWWManager::AppendHelpPairs(Values& values, const std::optional<HelpData>& data) {
    if (data) {
        values.insert(values.end(), {FIELD_HELP_FLAG, "1", FIELD_HELPER_UID, data->friendUid, FIELD_HELP_KEY, data->key});
    }
}

namespace {

WWWManager::Callback ActionThenCommon(WWWManager::Callback action) {
    return [action](const engine::JSONNode& answer) {
        if (action) {
            action(answer);
        }
        WWWManager::CallbackBase(answer);
    };
}

WWWManager::Callback CommonThenAction(WWWManager::Action action) {
    return [action](const engine::JSONNode& answer) {
        WWWManager::CallbackBase(answer);
        if (action) {
            action();
        }
    };
}

std::string SlotNumber(int index) { return std::to_string(index + 1); }

std::tm StartDate() {
    const auto& startTime = WWWManager::featureHooks().startTime;
    return startTime ? startTime() : LocalDate();
}

}  // namespace

void WWWManager::Collect_Production(std::uint64_t map_id, int collectSlotIndex,
                                    const std::vector<std::uint64_t>& movings) {
    const auto serverId = ServerIdFor(map_id, "a production collect");
    if (!serverId) {
        return;
    }
    HoldMovings(movings);
    Values values = InsertBalloonSellerParams(WithUid({FIELD_URL_PATH, "Crafting/collect", FIELD_BUILDING_ID, *serverId}));
    if (collectSlotIndex >= 0) {
        values.insert(values.end(), {FIELD_SLOT_ID, "q" + std::to_string(collectSlotIndex)});
    }
    LocalServerCoroutine(
        "crafting",
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        false, std::move(values));
}

void WWWManager::Collect_AutoBuilding(std::uint64_t map_id, Callback action) {
    const auto serverId = ServerIdFor(map_id, "an automatic building collect");
    if (!serverId) {
        return;
    }
    Coroutine(ActionThenCommon(std::move(action)), nullptr, Reaction::Sync,
              WithUid({FIELD_URL_PATH, "Crafting/collectAutoProduce", FIELD_BUILDING_ID, *serverId}));
}

void WWWManager::Collect_MarketStand(int order_id) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Market/collect_money", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::Collect_Parcel(Callback action, bool bought) {
    Values values = WithUid({FIELD_URL_PATH, "Parcel/get_bonus"});
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    Callback callback = ActionThenCommon(action);
    Coroutine(callback, nullptr,
              Action([callback] {
                  callback(engine::JSONNode(nullptr));
                  WWWManager& self = WWWManager::Singleton();
                  self.LoadInventory(nullptr, true, false);
                  self.GetProfile(nullptr);
              }),
              std::move(values));
}

void WWWManager::Collect_Parcel() {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Parcel/accept_points"}));
}

void WWWManager::Collect_DailyBonus() { Collect_DailyBonus5Day(nullptr); }

void WWWManager::Collect_DailyBonus5Day(Callback callback) {
    const std::tm date = StartDate();
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &date);
    Coroutine(callback ? std::move(callback) : Callback(&WWWManager::CallbackBase),
              WithUid({"getDailyBonus", "1", "current_day", std::to_string(date.tm_mday), "current_time_test", text}));
}

void WWWManager::Collect_Animal(std::uint64_t map_id, Callback action, bool isDrop, bool speedUpByLvlUp,
                                const std::optional<HelpData>& data) {
    const auto serverId = ServerIdFor(map_id, "an animal collect");
    if (!serverId) {
        return;
    }
    const bool visiting = IsVisiting();
    Values values = WithUid({FIELD_URL_PATH, visiting ? std::string(VALUE_HELP_FRIEND) : "Animals/collect/" + *serverId});
    if (visiting) {
        values.insert(values.end(), {FIELD_OBJECT_IDS, *serverId, FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
    }
    if (speedUpByLvlUp) {
        values.insert(values.end(), {"collect_by_level", "1"});
    }
    if (isDrop) {
        values.insert(values.end(), {"is_drop", "1"});
    }
    AppendHelpPairs(values, data);
    if (!visiting) {
        AppendPostmanPairs(values);
        LocalServerCoroutine("collect_animals", ActionThenCommon(std::move(action)), false, std::move(values));
        return;
    }
    CoroutineForRepeatTrue(ActionThenCommon(std::move(action)), std::move(values));
    if (const auto& helpTask = featureHooks().coopSetTaskHelpCoopMember) {
        helpTask(1);
    }
}

void WWWManager::Exchange_Animal(std::uint64_t map_id, Callback action) {
    const auto serverId = ServerIdFor(map_id, "an animal exchange");
    if (!serverId) {
        return;
    }
    LocalServerCoroutine("exchange_animals", ActionThenCommon(std::move(action)), false,
                         WithUid({FIELD_URL_PATH, "Animals/exchange/" + *serverId}));
}

void WWWManager::Speedup_AgroTreeAnimal(std::uint64_t map_id, const std::string& type,
                                        const std::optional<HelpData>& data) {
    const auto serverId = ServerIdFor(map_id, "a speed-up");
    if (!serverId) {
        return;
    }
    Values values = WithUid({FIELD_URL_PATH, "Map/speedup/" + *serverId, FIELD_OBJECT_TYPE, type});
    AppendHelpPairs(values, data);
    if (!WWWRequestManager::isFixResortResponses) {
        Coroutine(&WWWManager::CallbackBase, std::move(values));
        return;
    }
    const double sendTime = TimeManager::currentTime();
    auto record = WWWRequestManager::WWWRequestData::Create();
    record->url = WWWRequestManager::URL_FOR_API;
    record->urlValues = std::move(values);
    record->callbackApiSuccess = &WWWManager::CallbackBase;
    record->requestId = sendTime;
    record->AddTag(type);
    record->AddTag(type + "_speedup");
    record->AddTag("map_" + *serverId);
    engine::RoutineScheduler::Start(SpeedupAfterBatches(std::move(record), type, *serverId));
}

engine::Routine WWWManager::SpeedupAfterBatches(WWWRequestManager::DataPtr data, std::string type,
                                                std::string serverId) {
    WWWRequestManager& manager = WWWRequestManager::Singleton();
    const double sendTime = data->requestId;
    const auto mustWait = [&]() {
        if (type == "agro") {
            return manager.CountOfActiveResponseByTag("agro_buy", sendTime) +
                       manager.CountOfActiveResponseByTag("agro_collect", sendTime) >
                   0;
        }
        if (type == "tree") {
            return manager.CountOfActiveResponseByTag("tree_collect", sendTime) >= 1;
        }
        if (type == "animal") {
            return manager.CountOfActiveResponseByTag("map_" + serverId, sendTime) >= 1;
        }
        return false;
    };
    while (mustWait()) {
        co_await engine::EndOfFrame();
    }
    co_await manager.CreateRequestAPIByData(data, false, true);
}

void WWWManager::Speedup_MapObjectByVideo(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a speed-up by video");
    if (!serverId) {
        return;
    }
    Coroutine(
        [](const engine::JSONNode& answer) {
            if (const auto& onResponse = featureHooks().mapObjectSpeedupByAdOnResponse) {
                onResponse(answer);
            }
        },
        WithUid({FIELD_URL_PATH, "Map/speedup_by_video/" + *serverId, FIELD_ID, *serverId}));
}

void WWWManager::SpeedUp_Production(std::uint64_t map_id, int slot, int shift, int estimated,
                                    const std::optional<std::vector<std::uint64_t>>& movings) {
    const auto serverId = ServerIdFor(map_id, "a production speed-up");
    if (!serverId) {
        return;
    }
    Values values =
        WithUid({FIELD_URL_PATH, "Crafting/speedup_recipe", FIELD_BUILDING_ID, *serverId, FIELD_SLOT_ID, "q" + std::to_string(slot)});
    if (shift > 0) {
        values.insert(values.end(), {"time_shift", std::to_string(shift)});
    }
    if (estimated > 0) {
        values.insert(values.end(), {"time_estimated", std::to_string(estimated)});
    }
    values = InsertBalloonSellerParams(std::move(values));
    Callback callback = &WWWManager::CallbackBase;
    if (movings) {
        HoldMovings(*movings);
        values.insert(values.end(), {"collect", "1"});
        const std::vector<std::uint64_t> icons = *movings;
        callback = [icons](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(icons);
        };
    }
    LocalServerCoroutine("crafting_speedup", std::move(callback), false, std::move(values));
}

void WWWManager::SpeedUp_OrdersBoard(int order_id) {
    Values values = WithUid({FIELD_URL_PATH, "Orderdesk/speedup", FIELD_SLOT_ID, SlotNumber(order_id)});
    AppendSeasonEventPairs(values);
    LocalServerCoroutine("orderdesk_speedup", &WWWManager::CallbackBase, false, std::move(values));
}

void WWWManager::SpeedUp_MarketStand(Action action) {
    CoroutineForRepeatTrue(CommonThenAction(std::move(action)), WithUid({FIELD_URL_PATH, "Market/speedup"}));
}

void WWWManager::SpeedUp_Newspaper(Action action) {
    CoroutineForRepeatTrue(CommonThenAction(std::move(action)), WithUid({FIELD_URL_PATH, "Newspaper/refresh"}));
}

void WWWManager::SpeedUp_Task(Action action, int quest_id, const std::string& task_id) {
    CoroutineForRepeatTrue(CommonThenAction(std::move(action)),
                           WithUid({FIELD_URL_PATH, "Tasks/buy_task", FIELD_QUEST_ID, std::to_string(quest_id),
                                    FIELD_TASK_ID, task_id}));
}

void WWWManager::Feed_Animal(std::uint64_t map_id, Callback action, const std::optional<HelpData>& data) {
    const auto serverId = ServerIdFor(map_id, "an animal feed");
    if (!serverId) {
        return;
    }
    const bool visiting = IsVisiting();
    Values values = WithUid({FIELD_URL_PATH, visiting ? std::string(VALUE_HELP_FRIEND) : "Animals/feed/" + *serverId});
    if (visiting) {
        values.insert(values.end(), {FIELD_OBJECT_IDS, *serverId, FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
    }
    AppendHelpPairs(values, data);
    if (visiting) {
        CoroutineForRepeatTrue(ActionThenCommon(std::move(action)), std::move(values));
    } else {
        LocalServerCoroutine("feed_animals", ActionThenCommon(std::move(action)), false, std::move(values));
    }
}

// --- complete, start, upgrade, unlock slots ----------------------------------------------------------

namespace {

// "tz", "y", "m", "d" from one reading of the device's clock.
void AppendDeviceDatePairs(WWWManager::Values& values) {
    const std::tm date = LocalDate();
    const long offset = std::lround(TimezoneConfig::DeviceOffsetMinutes());
    values.insert(values.end(), {"tz", std::to_string(offset), "y", std::to_string(date.tm_year + 1900), "m",
                                 std::to_string(date.tm_mon + 1), "d", std::to_string(date.tm_mday)});
}

}  // namespace

void WWWManager::Complete_Production(std::uint64_t map_id, bool bought) {
    const auto serverId = ServerIdFor(map_id, "a construction completion");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, bought ? "Crafting/buy_and_build" : "Crafting/complete_build",
                                                  FIELD_BUILDING_ID, *serverId}));
}

void WWWManager::Complete_ProductionByRuby(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a construction completion");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Crafting/complete_build", FIELD_BUILDING_ID, *serverId}));
}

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
    AppendSeasonEventPairs(values);
    LocalServerCoroutine("orderdesk_buy_and_complete", &WWWManager::CallbackBase, false, std::move(values));
}

void WWWManager::Complete_OrdersBoard(int order_id, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, "Orderdesk/get_bonus", FIELD_SLOT_ID, SlotNumber(order_id)});
    AppendSeasonEventPairs(values);
    if (const auto& take = featureHooks().orderBoardTakeDropMaterialList) {
        const auto dropped = take();
        if (dropped && !dropped->empty()) {
            values.insert(values.end(), {"bdrop", JoinWith(*dropped, ",")});
        }
    }
    LocalServerCoroutine("orderdesk_get_bonus", ActionThenCommon(std::move(action)), false, std::move(values));
}

void WWWManager::Complete_Achievement(const std::string& name_id) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Achievement/get_bonus", "mastery_id", name_id}));
}

void WWWManager::Complete_Chef(int order_id, bool bought, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, bought ? "Chef/buy_and_completesub" : "Chef/completesub", FIELD_SLOT_ID,
                             "slot_" + std::to_string(order_id)});
    AppendDeviceDatePairs(values);
    Callback callback = [action](const engine::JSONNode& answer) {
        CallbackBase(answer);
        if (action) {
            action(answer);
        }
    };
    const auto& hooks = featureHooks();
    if (!hooks.chefHasData || !hooks.chefHasData()) {
        Coroutine(std::move(callback), nullptr, Action(), std::move(values));
        return;
    }
    Coroutine(std::move(callback), nullptr,
              Action([action, order_id, bought] {
                  if (action) {
                      action(engine::JSONNode(nullptr));
                  }
                  const auto& h = featureHooks();
                  const auto item = h.chefOrderFirstItem ? h.chefOrderFirstItem(order_id) : std::nullopt;
                  if (!item || !h.localInventoryChange) {
                      return;
                  }
                  if (!bought) {
                      h.localInventoryChange(item->name_id, -item->amount());
                  } else if (h.localInventoryCount) {
                      if (const auto held = h.localInventoryCount(item->name_id)) {
                          h.localInventoryChange(item->name_id, -*held);
                      }
                  }
              }),
              std::move(values));
}

void WWWManager::UnlockSlots_Production(std::uint64_t map_id, int slot) {
    const auto serverId = ServerIdFor(map_id, "a slot unlock");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Crafting/unlock_slot", FIELD_BUILDING_ID, *serverId,
                                                  FIELD_SLOT_ID, "slot_" + std::to_string(slot)}));
}

void WWWManager::Upgrade_AnimalHouse(std::uint64_t map_id, int slot) {
    const auto serverId = ServerIdFor(map_id, "an animal house upgrade");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Rarebuildings/unlock_slot", FIELD_BUILDING_ID,
                                                  *serverId, FIELD_SLOT_ID, "slot_" + std::to_string(slot)}));
}

void WWWManager::Upgrade_Production(const std::string& sname, const std::string& type) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Crafting/upgrade", FIELD_SNAME, sname, "type", type}));
}

void WWWManager::Upgrade_Storage(const std::string& name_id, bool bought) {
    const std::vector<std::string> parts = SplitUnderscore(name_id);
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, bought ? "Sklad/buy_and_upgrade" : "Sklad/upgrade", "storage_type",
                       parts.size() > 1 ? parts[1] : std::string()}));
}

void WWWManager::Upgrade_MarketStand(int slot) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Market/unlock_slot", FIELD_SLOT_ID, std::to_string(slot)}));
}

// --- remove, cancel, visitor, move, mine, market stand -------------------------------------------------

namespace {

void ChangeLocalInventory(const std::string& id, int count) {
    if (const auto& change = WWWManager::featureHooks().localInventoryChange) {
        change(id, count);
    }
}

}  // namespace

void WWWManager::Remove_Tree(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                             const std::optional<HelpBubble>& data, bool isTutorial) {
    HoldMovings(movings);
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
    const auto& thankTree = featureHooks().helpThankTree;
    if (const auto info = thankTree ? thankTree() : std::nullopt) {
        if ((visiting && info->first) || (!visiting && !info->second)) {
            values.insert(values.end(), {"parcel_points", "1"});
        }
    }
    if (isTutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    const Values sent = values;
    const std::string id = *serverId;
    Coroutine(
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        nullptr,
        Action([movings, sent, id] {
            CallbackMoving(movings);
            auto pairs = GetUrlParamsFromValues(sent).value_or(std::map<std::string, std::string>{});
            pairs["id"] = id;
            if (const auto& chop = featureHooks().localTreeChopdown) {
                chop(pairs);
            }
        }),
        std::move(values));
    map_id_server_id.erase(map_id);
}

void WWWManager::Remove_Hurdle(std::uint64_t map_id, const std::string& name_id,
                               const std::vector<std::uint64_t>& movings) {
    HoldMovings(movings);
    Callback callback = [movings](const engine::JSONNode& answer) {
        CallbackBase(answer);
        CallbackMoving(movings);
    };
    Coroutine(callback, nullptr,
              Action([callback] {
                  callback(engine::JSONNode(nullptr));
                  WWWManager::Singleton().LoadInventory(nullptr, true, false);
              }),
              WithUid({FIELD_URL_PATH, "Map/clear_hurdles", "hurdles_map_id",
                       std::to_string(static_cast<std::int64_t>(map_id) - 701), "hurdles_type_id",
                       std::to_string(MainManager::GetNameIndex(name_id))}));
}

void WWWManager::Remove_Grass(std::uint64_t map_id, bool bought) {
    const auto found = MainManager::lands_info.find(static_cast<int>(static_cast<std::int64_t>(map_id) - 301));
    if (found == MainManager::lands_info.end()) {
        engine::Log::Warning("WWWManager: a land zone without its configuration is not opened on the server");
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, bought ? "Tasks/buy_all" : "Tasks/have_charge_batch",
                                                  FIELD_QUEST_ID, found->second.server_id}));
}

void WWWManager::Remove(std::uint64_t map_id, Action callback, const std::optional<std::vector<std::uint64_t>>& movings,
                        bool inventory, bool plant) {
    const auto serverId = ServerIdFor(map_id, "a removal");
    if (!serverId) {
        return;
    }
    if (movings) {
        HoldMovings(*movings);
    }
    if (inventory) {
        if (const auto& wait = featureHooks().inventoryStartWaitRequest) {
            wait();
        }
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
        nullptr,
        Action([movings, callback, inventory, plant, id] {
            if (movings) {
                CallbackMoving(*movings);
            }
            const auto& hooks = featureHooks();
            if (inventory && hooks.localMapItemName) {
                if (const auto name = hooks.localMapItemName(id)) {
                    ChangeLocalInventory(*name, 1);
                }
            }
            if (!plant && hooks.localMapRemoveItem) {
                hooks.localMapRemoveItem(id);
            }
            if (inventory && callback) {
                callback();
            }
        }),
        WithUid({FIELD_URL_PATH, "Map/remove/" + id, "sell_item", inventory ? "0" : "1"}));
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
    Values values = WithUid({FIELD_URL_PATH, "Neighbors/discard_offer", "offer_id", "n" + std::to_string(visitor_id)});
    const auto& exists = featureHooks().visitorExists;
    // The local copy keeps its offer either way (the offer is not marked used).
    const Action repeatTrue = exists && exists(visitor_id) ? Action([] {}) : Action();
    Coroutine(&WWWManager::CallbackBase, nullptr, repeatTrue, std::move(values));
}

void WWWManager::Deal_Visitor(const std::string& /*name_id*/, int visitor_id, bool bought, bool isTutorial) {
    Values values = WithUid({FIELD_URL_PATH, bought ? "Neighbors/buy_and_accept" : "Neighbors/accept_offer", "offer_id",
                             "n" + std::to_string(visitor_id)});
    if (isTutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    const auto& hooks = featureHooks();
    const int waitingBefore = hooks.coopEventWaitTaskDataRequestCount ? hooks.coopEventWaitTaskDataRequestCount() : 0;
    std::optional<engine::JSONNode> local;
    if (hooks.coopEventGenerateRegattaTaskResponse) {
        local = hooks.coopEventGenerateRegattaTaskResponse(
            GetUrlParamsFromValues(values).value_or(std::map<std::string, std::string>{}));
    }
    const int waitingAfter = hooks.coopEventWaitTaskDataRequestCount ? hooks.coopEventWaitTaskDataRequestCount() : 0;
    const bool waitsForTask = waitingAfter > waitingBefore;
    const std::optional<MainManager::Item> product =
        hooks.visitorOfferProduct ? hooks.visitorOfferProduct(visitor_id) : std::nullopt;
    const bool visitorReady = hooks.visitorExists && hooks.visitorExists(visitor_id) && product && !isTutorial;
    Callback callback = [waitsForTask, local](const engine::JSONNode& answer) {
        CallbackBase(answer);
        const auto& check = featureHooks().coopEventCheckTaskResponse;
        if (waitsForTask && check) {
            check(answer, local.value_or(engine::JSONNode()));
        }
    };
    Action repeatTrue;
    if (visitorReady) {
        repeatTrue = [product, bought] {
            if (!bought) {
                ChangeLocalInventory(product->name_id, -product->amount());
                return;
            }
            const auto& count = featureHooks().localInventoryCount;
            if (const auto held = count ? count(product->name_id) : std::nullopt) {
                ChangeLocalInventory(product->name_id, -std::min(product->amount(), *held));
            }
        };
    }
    Coroutine(std::move(callback), nullptr, repeatTrue, std::move(values));
    const auto& mapObjectsExist = answerReaders().mapObjectsManagerExists;
    if (local && mapObjectsExist && mapObjectsExist()) {
        engine::RoutineScheduler::Start(ApplyAfterTwoFrames(*local));
    }
}

engine::Routine WWWManager::ApplyAfterTwoFrames(engine::JSONNode progress) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (const auto& apply = featureHooks().coopEventOnGeneratedRegattaTaskResponse) {
        apply(progress);
    }
}

void WWWManager::Cancel_Help(const HelpBubble& data) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Guest/remove_help", FIELD_FRIEND_ID, data.friendUid,
                                                  FIELD_ID, data.server_id, FIELD_HELP_KEY, data.key}));
}

void WWWManager::Move(const BuyMapObject& mapObject, bool isRotation, bool isRotated) {
    const auto serverId = ServerIdFor(mapObject.mapId, "a move");
    if (!serverId) {
        return;
    }
    const engine::Vector2Int server =
        GetCoordinates_Server(mapObject.tile.x, mapObject.tile.y, mapObject.nameId, mapObject.rotated);
    Values values = WithUid({FIELD_URL_PATH, "Map/update/" + *serverId, FIELD_X, std::to_string(server.x), FIELD_Y,
                             std::to_string(server.y)});
    if (isRotation) {
        values.insert(values.end(), {"corner", isRotated ? "1" : "0"});
    }
    Coroutine(&WWWManager::CallbackBase, std::move(values));
}

void WWWManager::Start_Mine(const std::string& tool_name_id, Callback action) {
    Coroutine(ActionThenCommon(std::move(action)), nullptr, Reaction::Sync,
              WithUid({FIELD_URL_PATH, "Crafting/mine", "tool", tool_name_id}));
}

void WWWManager::Speedup_Mine() { Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Crafting/mine_speedup"})); }

void WWWManager::Place_MarketStand(const MarketOrder& order, Callback callback) {
    Values values = WithUid({FIELD_URL_PATH, "Market/add_product", FIELD_SLOT_ID, SlotNumber(order.order_id),
                             "product_sname", order.item.name_id, "product_count", std::to_string(order.item.amount()),
                             "total_cost", std::to_string(order.price.amount())});
    if (order.hasPromo) {
        values.insert(values.end(), {"advertise", "1"});
    }
    const std::string itemId = order.item.name_id;
    const int itemCount = order.item.amount();
    Coroutine(
        [callback](const engine::JSONNode& answer) {
            if (callback) {
                callback(answer);
            }
            CallbackBase(answer);
        },
        nullptr,
        Action([callback, itemId, itemCount] {
            ChangeLocalInventory(itemId, -itemCount);
            if (callback) {
                callback(engine::JSONNode(nullptr));
            }
        }),
        std::move(values));
}

void WWWManager::Promote_MarketStand(const MarketOrder& order) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Market/add_advertise", FIELD_SLOT_ID, SlotNumber(order.order_id), FIELD_SNAME,
                       order.item.name_id, "amount", std::to_string(order.item.amount()), "cost",
                       std::to_string(order.price.amount())}));
}

void WWWManager::Remove_MarketStand(int order_id) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Market/cancel_product", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

// --- feature unlocks ----------------------------------------------------------------------------------

namespace {

constexpr std::uint64_t kMapIdMine = 1;

void SendUnlock(WWWManager& self, WWWManager::Values values) {
    self.Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false, std::move(values));
}

WWWManager::Values WithRuby(WWWManager::Values values, bool bought) {
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    return values;
}

}  // namespace

void WWWManager::Unlock_Mine(bool bought) {
    const auto serverId = ServerIdFor(kMapIdMine, "the mine unlock");
    if (!serverId) {
        return;
    }
    SendUnlock(*this, WithUid({FIELD_URL_PATH, bought ? "Crafting/buy_and_build" : "Crafting/complete_build",
                               FIELD_BUILDING_ID, *serverId}));
}

void WWWManager::Unlock_ShipOrders(bool bought) { SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Boat/unlock"}), bought)); }

void WWWManager::Unlock_Fishing(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Fishing/unlock"}), bought));
}

// The server learns no ruby payment for these two; the flag is kept for the callers.
void WWWManager::Unlock_CoopHouse(bool /*bought*/) { SendUnlock(*this, WithUid({FIELD_URL_PATH, "Coop/unlock"})); }

void WWWManager::Unlock_IslandAdventure(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Islands/unlock"}), bought));
}

void WWWManager::Unlock_Dirigible(bool /*bought*/) { SendUnlock(*this, WithUid({FIELD_URL_PATH, "Dirigible/unlock"})); }

void WWWManager::Unlock_WildSanctuary(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "WildSanctuary/unlock"}), bought));
}

void WWWManager::Unlock_Island(const std::string& islandId, bool bought) {
    Values values = WithRuby(WithUid({}), bought);
    values.insert(values.end(), {FIELD_URL_PATH, "Islands/unlock_island", "island_id", islandId});
    SendUnlock(*this, std::move(values));
}

void WWWManager::Unlock_MarketStand(bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Map/unlock", "building", "marketstand"}), bought));
}

void WWWManager::Unlock_HillProduction(const std::string& name_id, bool bought) {
    SendUnlock(*this, WithRuby(WithUid({FIELD_URL_PATH, "Crafting/unlock_craft", FIELD_SNAME, name_id}), bought));
}

// --- co-op ------------------------------------------------------------------------------------------

namespace {

engine::HttpForm CoopForm(std::optional<int> coopId, const std::string& title, const std::string& description,
                          const std::string& type, const std::string& language, const std::string& logo, int level) {
    engine::HttpForm form;
    if (coopId) {
        form.AddField("coop_id", std::to_string(*coopId));
    }
    form.AddField("name", title);
    form.AddField("description", description);
    form.AddField("type", type);
    form.AddField("lang", language);
    form.AddField("logo_id", logo);
    form.AddField("level", std::to_string(level));
    return form;
}

}  // namespace

void WWWManager::Coop_Create(const std::string& title, const std::string& description, const std::string& type,
                             const std::string& language, const std::string& logo, int level, Callback callback) {
    Coroutine(callback, WWWRequestManager::URL_FOR_API,
              CoopForm(std::nullopt, title, description, type, language, logo, level), false, nullptr,
              Action([callback] { WWWManager::Singleton().GetProfile(callback); }), Reaction::NoReact, true,
              WithUid({FIELD_URL_PATH, "Coop/create"}));
}

void WWWManager::Coop_SaveNewInfo(int coopId, const std::string& title, const std::string& description,
                                  const std::string& type, const std::string& language, const std::string& logo,
                                  int level, Callback callback) {
    Coroutine(callback, WWWRequestManager::URL_FOR_API, CoopForm(coopId, title, description, type, language, logo, level),
              false, nullptr,
              Action([coopId, callback] {
                  WWWManager::Singleton().preloadCoopData(std::to_string(coopId), [callback] {
                      if (callback) {
                          callback(engine::JSONNode(nullptr));
                      }
                  });
              }),
              Reaction::NoReact, true, WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/update"}));
}

void WWWManager::Coop_GetSelectedIDs(const std::vector<std::string>& ids, Callback callback, bool ignoreCache) {
    CoroutineReloadable(std::move(callback), std::nullopt, false, true,
                        WithUid({FIELD_IDS, JoinWith(ids, ","), FIELD_CHECK_REPEAT, "0", "nocache",
                                 ignoreCache ? "1" : "0", FIELD_URL_PATH, "Coop/list_by_ids"}));
}

void WWWManager::Coop_Promote(int coopId, const std::string& userId, const std::string& role, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback), WithUid({"coop_id", std::to_string(coopId), "member_id", userId, "role",
                                                         role, FIELD_URL_PATH, "Coop/promote"}));
}

void WWWManager::Coop_Kick(int coopId, const std::string& userId, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_ID, std::to_string(coopId), "member_id", userId, FIELD_URL_PATH, "Coop/discard"}));
}

void WWWManager::SendChatMessages(const std::string& message, bool systemMessage) {
    // Escaped here, so no text can add or change a pair of the query.
    Values values = WithUid({"message", engine::Url::Encode(message), FIELD_URL_PATH, "Coop/chat_send"});
    if (systemMessage) {
        values.insert(values.end(), {"system", "1"});
    }
    CoroutineIgnoreBatching(nullptr, std::move(values));
}

void WWWManager::SendCoopRecord(Values values, Callback callback) {
    using ReactionToResponse = WWWRequestManager::ReactionToResponse;
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = std::move(values);
    data->callbackApiSuccess = callback;
    data->callbackApiFailure = callback;
    data->callbackApiFailureAfterRepeatTrue = [callback] {
        if (callback) {
            callback(engine::JSONNode(nullptr));
        }
    };
    data->reactToStatusFalse = ReactionToResponse::SendJsonToCallback;
    data->reactToError = ReactionToResponse::SendJsonToCallback;
    data->reactToStatusFalseRepeat = ReactionToResponse::SendJsonToCallback;
    data->reactToErrorRepeat = ReactionToResponse::SendJsonToCallback;
    data->reactToRepeatedTrue = ReactionToResponse::SendJsonToCallback;
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

void WWWManager::Coop_JoinToCoop(int coopId, Callback callback) {
    SendCoopRecord(WithUid({FIELD_ID, std::to_string(coopId), FIELD_URL_PATH, "Coop/join"}), std::move(callback));
}

void WWWManager::Coop_LeaveCoop(int coopId, std::function<void(const engine::JSONNode&, int)> callback) {
    CoroutineForRepeatTrue(
        [callback, coopId](const engine::JSONNode& answer) {
            if (callback) {
                callback(answer, coopId);
            }
        },
        WithUid({FIELD_ID, std::to_string(coopId), FIELD_URL_PATH, "Coop/leave"}));
}

void WWWManager::Coop_AcceptInvite(int coopId, Callback callback) {
    SendCoopRecord(WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/invite_accept"}),
                   std::move(callback));
}

void WWWManager::Coop_DeclineInvite(int coopId, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback),
                           WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/invite_discard"}));
}

void WWWManager::Coop_SendInvite(int coopId, const std::string& userId, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback), WithUid({"coop_id", std::to_string(coopId), "member_id", userId,
                                                         FIELD_URL_PATH, "Coop/invite"}));
}

void WWWManager::Coop_AcceptRequestToJoin(int coopId, const std::string& userId, Callback callback) {
    SendCoopRecord(WithUid({"coop_id", std::to_string(coopId), "member_id", userId, FIELD_URL_PATH, "Coop/join_accept"}),
                   std::move(callback));
}

void WWWManager::Coop_DeclineRequestToJoin(int coopId, const std::string& userId, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback), WithUid({"coop_id", std::to_string(coopId), "member_id", userId,
                                                         FIELD_URL_PATH, "Coop/join_discard"}));
}

void WWWManager::Coop_RequestCreate(int coopId, const MainManager::Item& item, int speedup, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback),
                           WithUid({"coop_id", std::to_string(coopId), "res_name", item.name_id, "res_count",
                                    std::to_string(item.amount()), "speedup", std::to_string(speedup), FIELD_URL_PATH,
                                    "Coop/request_create"}));
}

void WWWManager::Coop_RequestDonate(int coopId, const std::string& uid, const std::string& resourceName,
                                    Callback callback) {
    Coroutine(callback, nullptr,
              Action([callback, resourceName] {
                  if (callback) {
                      callback(engine::JSONNode(nullptr));
                  }
                  const auto& count = featureHooks().localInventoryCount;
                  const auto held = count ? count(resourceName) : std::nullopt;
                  if (held && *held > 0) {
                      ChangeLocalInventory(resourceName, -1);
                  }
              }),
              WithUid({"coop_id", std::to_string(coopId), "to", uid, "res_name", resourceName, FIELD_URL_PATH,
                       "Coop/request_donate"}));
}

void WWWManager::Coop_RequestCollect(int coopId, Callback callback, const MainManager::Item& item) {
    const std::string id = item.name_id;
    const int count = item.amount();
    Coroutine(callback, nullptr,
              Action([callback, id, count] {
                  if (callback) {
                      callback(engine::JSONNode(nullptr));
                  }
                  ChangeLocalInventory(id, count);
              }),
              WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/request_collect"}));
}

void WWWManager::Coop_List(Callback callback) {
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Coop/list"});
    data->callbackApiSuccess = std::move(callback);
    data->isNonGrouped = true;
    data->dontParseByLocalServer = true;
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

void WWWManager::Coop_Search(const std::string& title, bool advanced, const std::string& language, int level,
                             bool neighbors, const std::vector<std::string>& uids, Callback callback) {
    engine::HttpForm form;
    form.AddField("query", title);
    if (advanced) {
        form.AddField("min_level", std::to_string(level));
        const auto& first = featureHooks().coopFirstLanguageSname;
        const std::optional<std::string> firstLanguage = first ? first() : std::nullopt;
        // With no language list there is nothing to compare with: the choice is sent.
        if (!firstLanguage || language != *firstLanguage) {
            form.AddField("language", language);
        }
        form.AddField("has_neighbors", neighbors ? "1" : "0");
        if (neighbors) {
            form.AddField("neighbors_list", JoinWith(uids, ","));
        }
    }
    Coroutine(std::move(callback), std::move(form), false, false, WithUid({FIELD_URL_PATH, "Coop/search"}));
}

void WWWManager::Coop_ParticipateInRegatta(int coopId, const std::string& userId, bool isParticipate) {
    CoroutineForRepeatTrue(&WWWManager::CallbackBase,
                           WithUid({"coop_id", std::to_string(coopId), "member_id", userId, FIELD_URL_PATH,
                                    isParticipate ? "Regatta/optin" : "Regatta/optout"}));
}

void WWWManager::Coop_BlockParticipateInRegatta(int coopId, const std::string& userId, bool isParticipate) {
    CoroutineForRepeatTrue(&WWWManager::CallbackBase,
                           WithUid({"restricted", isParticipate ? "0" : "1", "coop_id", std::to_string(coopId),
                                    "member_id", userId, FIELD_URL_PATH, "Regatta/restrict"}));
}

// --- co-op event ------------------------------------------------------------------------------------

namespace {

WWWManager::Values TaskPairs(const std::string& eid, const WWWManager::EventTask& task) {
    return {WWWManager::FIELD_EID, eid, WWWManager::FIELD_TASK_ID, task.id, "subtasks", task.subtasks, "task_points",
            std::to_string(task.rewardPoints), "task_owner", task.owner};
}

WWWManager::Action NullTo(WWWManager::Callback callback) {
    return [callback] {
        if (callback) {
            callback(engine::JSONNode(nullptr));
        }
    };
}

}  // namespace

void WWWManager::CoopEvent_Get(Callback callback) {
    CoroutineReloadable(std::move(callback), std::nullopt, false, true, WithUid({FIELD_URL_PATH, "Regatta/get"}));
}

void WWWManager::CoopEvent_GetTasks(Callback callback, bool needGetGroup, bool needGetGroupFromTasks) {
    const auto& useGroup = featureHooks().coopEventUseGroupInTasksRequest;
    const std::optional<bool> groupInTasks = useGroup ? useGroup() : std::nullopt;
    Values values;
    if (!needGetGroup || groupInTasks.value_or(false)) {
        values = WithUid({FIELD_URL_PATH, "Regatta/get_tasks_only"});
        if (needGetGroup || needGetGroupFromTasks) {
            values.insert(values.end(), {"group", "1"});
        }
    } else {
        values = WithUid({FIELD_URL_PATH, "Regatta/get"});
    }
    CoroutineReloadable(std::move(callback), std::nullopt, false, true, std::move(values));
}

void WWWManager::CoopEvent_TakeTask(const std::string& eid, const EventTask& task, Callback callback,
                                    Callback callbackFailure) {
    Values values = WithUid({});
    const Values pairs = TaskPairs(eid, task);
    values.insert(values.end(), pairs.begin(), pairs.end());
    values.insert(values.end(), {FIELD_URL_PATH, "Regatta/task_get"});
    CoroutineIgnoreBatching(callback, std::move(callbackFailure), NullTo(callback), std::move(values));
}

void WWWManager::CoopEvent_CancelTask(const std::string& eid, const EventTask& task, Callback callback,
                                      Callback callbackFailure) {
    Values values = WithUid({});
    const Values pairs = TaskPairs(eid, task);
    values.insert(values.end(), pairs.begin(), pairs.end());
    values.insert(values.end(), {FIELD_URL_PATH, "Regatta/task_cancel"});
    Coroutine(callback, std::move(callbackFailure), NullTo(callback), std::move(values));
}

void WWWManager::CoopEvent_SpeedupCancelTime(Callback callback) {
    Coroutine(callback, nullptr, NullTo(callback), WithUid({FIELD_URL_PATH, "Regatta/task_cancel_speedup"}));
}

void WWWManager::CoopEvent_RemoveTask(const std::string& eid, const EventTask& task, Callback callback,
                                      Callback callbackFailure) {
    Values values = WithUid({});
    const Values pairs = TaskPairs(eid, task);
    values.insert(values.end(), pairs.begin(), pairs.end());
    values.insert(values.end(), {FIELD_URL_PATH, "Regatta/task_remove"});
    CoroutineIgnoreBatching(callback, std::move(callbackFailure), NullTo(callback), std::move(values));
}

void WWWManager::CoopEvent_SpeedupTask(const std::string& eid, const std::string& taskId, Callback callback) {
    CoroutineIgnoreBatching(callback, nullptr, NullTo(callback),
                            WithUid({FIELD_EID, eid, FIELD_TASK_ID, taskId, FIELD_URL_PATH, "Regatta/task_speedup"}));
}

void WWWManager::CoopEvent_BuyNewTask(const std::string& eid, Callback callback) {
    Coroutine(callback, nullptr, NullTo(callback), WithUid({FIELD_EID, eid, FIELD_URL_PATH, "Regatta/buy_extra_task"}));
}

void WWWManager::CoopEvent_MilestoneGet(const std::string& eid, int milestoneIndex, int itemIndex, Callback action) {
    Callback wrapper = ActionThenCommon(std::move(action));
    Coroutine(wrapper, nullptr, NullTo(wrapper),
              WithUid({FIELD_EID, eid, "milestone_index", std::to_string(milestoneIndex), "milestone_slot",
                       std::to_string(itemIndex), FIELD_URL_PATH, "Regatta/milestone_get"}));
}

void WWWManager::CoopEvent_MilestoneShuffle(const std::string& eid, int /*milestoneIndex*/, int /*itemIndex*/,
                                            Callback action) {
    Callback wrapper = ActionThenCommon(std::move(action));
    Coroutine(wrapper, nullptr, NullTo(wrapper), WithUid({FIELD_EID, eid, FIELD_URL_PATH, "Regatta/shuffle_milestones"}));
}

void WWWManager::CoopEvent_MilestoneGetOld(const std::string& eid, int index, const std::vector<std::string>& itemList,
                                           Callback action) {
    Callback wrapper = ActionThenCommon(std::move(action));
    Coroutine(wrapper, nullptr, NullTo(wrapper),
              WithUid({FIELD_EID, eid, "milestone_index", std::to_string(index), "milestone_slots",
                       JoinWith(itemList, ","), FIELD_URL_PATH, "Regatta/milestone_get"}));
}

void WWWManager::CoopEvent_EventRankingRewardGet(const std::string& eid, Callback action) {
    Callback wrapper = ActionThenCommon(std::move(action));
    Coroutine(wrapper, nullptr, NullTo(wrapper), WithUid({FIELD_EID, eid, FIELD_URL_PATH, "Regatta/rank_get"}));
}

void WWWManager::CoopEvent_GetStats(int eid, Callback callback) {
    CoroutineReloadable(std::move(callback), std::nullopt, false, true,
                        WithUid({FIELD_EID, std::to_string(eid), FIELD_URL_PATH, "Regatta/leaderboard_stats"}));
}

void WWWManager::CoopEvent_CheckTask() {
    CoroutineReloadable(&WWWManager::CallbackBase, std::nullopt, false, true,
                        WithUid({FIELD_URL_PATH, "Regatta/ping_event"}));
}

void WWWManager::PreloadCoopEventData(Action callback, bool needGetGroup, bool needGetGroupFromTasks) {
    // A call during a refresh is not lost: its callback waits with the running one's.
    if (callback) {
        m_CoopEventRefreshCallbacks.push_back(std::move(callback));
    }
    if (m_IsCoopEventDataUpdating) {
        return;
    }
    engine::RoutineScheduler::Start(UpdateCoopEventDataCorutine(needGetGroup, needGetGroupFromTasks));
}

void WWWManager::CallCoopEventRefreshCallbacks() {
    auto callbacks = std::move(m_CoopEventRefreshCallbacks);
    m_CoopEventRefreshCallbacks.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

engine::Routine WWWManager::UpdateCoopEventDataCorutine(bool needGetGroup, bool needGetGroupFromTasks) {
    double timer = 0;
    m_IsCoopEventDataUpdating = true;
    const auto& hooks = featureHooks();
    const bool building = hooks.coopEventBuildingExists && hooks.coopEventBuildingExists();
    const bool data = hooks.coopEventDataExists && hooks.coopEventDataExists();
    const auto handler = [](const engine::JSONNode& answer) { WWWManager::Singleton().UpdateCoopEventDataHandler(answer); };
    if (!data && building && hooks.coopEventLoadEventDataWithCallback) {
        hooks.coopEventLoadEventDataWithCallback(
            [](const engine::JSONNode& answer) { WWWManager::Singleton().UpdateCoopEventDataHandlerFromCallback(answer); });
    } else {
        const bool taskAwaitsPoints = data && hooks.coopEventCurrentTaskAwaitsPoints && hooks.coopEventCurrentTaskAwaitsPoints();
        const bool slept = building && hooks.coopEventTakeWasOnSleepMode && hooks.coopEventTakeWasOnSleepMode();
        if (taskAwaitsPoints || needGetGroup || slept) {
            CoopEvent_Get(handler);
        } else {
            CoopEvent_GetTasks(handler, needGetGroup, needGetGroupFromTasks);
        }
    }
    while (m_IsCoopEventDataUpdating) {
        if (timer >= 1.5 && !needGetGroup) {
            break;
        }
        timer += engine::Time::deltaTime();
        if (!needGetGroup && IsLevelUpWindowCurrent()) {
            m_IsCoopEventDataUpdating = false;
            m_CoopEventRefreshCallbacks.clear();
            co_return;
        }
        co_await engine::EndOfFrame();
    }
    m_IsCoopEventDataUpdating = false;
    if (needGetGroup || !IsLevelUpWindowCurrent()) {
        CallCoopEventRefreshCallbacks();
    } else {
        m_CoopEventRefreshCallbacks.clear();
    }
}

void WWWManager::UpdateCoopEventDataHandler(const engine::JSONNode& answer) {
    m_IsCoopEventDataUpdating = false;
    if (answer.IsNull()) {
        return;
    }
    const auto& hooks = featureHooks();
    const bool data = hooks.coopEventDataExists && hooks.coopEventDataExists();
    const int ts = JSONUtilities::GetIntFromJson(answer, "current_ts", 0);
    if (data && hooks.coopEventOnGetCoopEventTasks &&
        (ts < 1 || (hooks.coopEventCheckTimestamp && hooks.coopEventCheckTimestamp(ts)))) {
        hooks.coopEventOnGetCoopEventTasks(answer);
    }
    if (data && hooks.coopEventUpdateGroupMembersData) {
        hooks.coopEventUpdateGroupMembersData(answer["group"]);
    }
    if (const auto& club = answerReaders().captainsClubUpdateDataFromProfile) {
        club(answer);
    }
}

void WWWManager::UpdateCoopEventDataHandlerFromCallback(const engine::JSONNode& answer) {
    m_IsCoopEventDataUpdating = false;
    if (const auto& club = answerReaders().captainsClubUpdateDataFromProfile) {
        club(answer);
    }
}

// --- captains club, storybook, trade islands ------------------------------------------------------

void WWWManager::CaptainsClub_Get(Callback callback) {
    CoroutineReloadable(std::move(callback), std::nullopt, false, true, WithUid({FIELD_URL_PATH, "Regatta/get"}));
}

void WWWManager::CaptainsClub_BuyItem(const std::string& itemName, Callback callback) {
    Callback wrapper = ActionThenCommon(std::move(callback));
    Coroutine(wrapper, nullptr, NullTo(wrapper),
              WithUid({FIELD_SNAME, itemName, FIELD_URL_PATH, "Regatta/captainclub_purchase"}));
}

void WWWManager::Storybook_StartStory(const std::string& story_id, Callback callback) {
    Coroutine(std::move(callback), nullptr, Reaction::Sync,
              WithUid({"story_id", story_id, FIELD_URL_PATH, "Storybook/start"}));
}

void WWWManager::Island_Trade(const std::string& islandId, const std::string& slotId, Callback callback,
                              const MainManager::Item& given, const MainManager::Item& received) {
    const std::string givenId = given.name_id;
    const int givenCount = given.amount();
    const std::string receivedId = received.name_id;
    const int receivedCount = received.amount();
    Coroutine(callback, nullptr,
              Action([callback, givenId, givenCount, receivedId, receivedCount] {
                  if (callback) {
                      callback(engine::JSONNode(nullptr));
                  }
                  ChangeLocalInventory(givenId, -givenCount);
                  ChangeLocalInventory(receivedId, receivedCount);
              }),
              WithUid({"island_id", islandId, FIELD_SLOT_ID, slotId, FIELD_URL_PATH, "Islands/buy"}));
}

void WWWManager::Island_TradeSpeedup(const std::string& islandId, const std::string& slotId, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback),
                           WithUid({"island_id", islandId, FIELD_SLOT_ID, slotId, FIELD_URL_PATH, "Islands/speedup"}));
}

void WWWManager::Island_KeyExchange(const std::string& name_id, Callback callback,
                                    const MainManager::Item& needMaterial) {
    const std::string materialId = needMaterial.name_id;
    const int materialCount = needMaterial.amount();
    Coroutine(callback, nullptr,
              Action([callback, materialId, materialCount] {
                  if (callback) {
                      callback(engine::JSONNode(nullptr));
                  }
                  ChangeLocalInventory(materialId, -materialCount);
              }),
              WithUid({"exchange", name_id, FIELD_URL_PATH, "Islands/get_keys"}));
}

void WWWManager::Island_TreasureFind(const std::string& islandId, Callback callback) {
    Coroutine(std::move(callback), nullptr, Reaction::Sync,
              WithUid({"island_id", islandId, FIELD_URL_PATH, "Islands/treasure_find"}));
}

void WWWManager::Island_TreasureReward(const std::string& islandId, Callback callback) {
    CoroutineForRepeatTrue(std::move(callback),
                           WithUid({"island_id", islandId, FIELD_URL_PATH, "Islands/collect_treasure_reward"}));
}

void WWWManager::Island_TreasureSpeedup(const std::string& islandId, Callback callback) {
    Coroutine(std::move(callback), WithUid({"island_id", islandId, FIELD_URL_PATH, "Islands/treasure_speedup"}));
}

// --- ship, airship, fishing, video order ----------------------------------------------------------

namespace {

// The local copy gives up what a delivery took when its answer was lost:
// bought deliveries never take more than the copy holds.
void TakeDelivered(const MainManager::Item& item, bool bought) {
    if (!bought) {
        ChangeLocalInventory(item.name_id, -item.amount());
        return;
    }
    const auto& count = WWWManager::featureHooks().localInventoryCount;
    if (const auto held = count ? count(item.name_id) : std::nullopt) {
        ChangeLocalInventory(item.name_id, -std::min(item.amount(), *held));
    }
}

std::string ShipSlot(int order_id) { return "slot_" + std::to_string(order_id); }

}  // namespace

void WWWManager::CompleteVideo_OrdersBoard(bool withBonus) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Orderdesk/complete_by_video", FIELD_BONUS, withBonus ? "1" : "0"}));
}

void WWWManager::Complete_ShipOrders(int order_id, bool bought) {
    Values values;
    if (IsVisiting()) {
        values = WithUid({FIELD_URL_PATH, "Boat/completesubfriend", FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
        const auto& thankShip = featureHooks().helpGetThankShip;
        if (thankShip && thankShip()) {
            values.insert(values.end(), {"parcel_points", "1"});
        }
    } else {
        values = WithUid({FIELD_URL_PATH, bought ? "Boat/buy_and_completesub" : "Boat/completesub"});
    }
    values.insert(values.end(), {FIELD_SLOT_ID, ShipSlot(order_id)});
    Coroutine(&WWWManager::CallbackBase, nullptr,
              Action([order_id, bought] {
                  const auto& orders = featureHooks().shipOrderItems;
                  const auto items = orders ? orders(order_id) : std::nullopt;
                  if (items && !items->empty()) {
                      TakeDelivered(items->front(), bought);
                  }
              }),
              std::move(values));
}

void WWWManager::Help_ShipOrders(int order_id) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Boat/needfriendhelp/", FIELD_SLOT_ID, ShipSlot(order_id)}));
}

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

void WWWManager::Start_ShipOrders(Callback action, const std::vector<std::string>& thank_slots) {
    const auto complete = [action](const engine::JSONNode&) {
        WWWManager::Singleton().CoroutineForRepeatTrue(
            [action](const engine::JSONNode& answer) {
                CallbackBase(answer);
                if (action) {
                    action(answer);
                }
            },
            WithUid({FIELD_URL_PATH, "Boat/completefull/"}));
    };
    if (thank_slots.empty()) {
        complete(engine::JSONNode(nullptr));
        return;
    }
    CoroutineForRepeatTrue(complete, WithUid({FIELD_URL_PATH, "Boat/sendthanks", FIELD_SLOT_ID, JoinWith(thank_slots, ",")}));
}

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
    Coroutine(&WWWManager::CallbackBase, nullptr,
              Action([order_id, bought] {
                  const auto& orders = featureHooks().dirigibleOrderItems;
                  if (const auto items = orders ? orders(order_id) : std::nullopt) {
                      for (const MainManager::Item& item : *items) {
                          TakeDelivered(item, bought);
                      }
                  }
              }),
              WithUid({FIELD_URL_PATH, bought ? "Dirigible/buy_and_complete" : "Dirigible/complete", FIELD_SLOT_ID,
                       SlotNumber(order_id)}));
}

namespace {

WWWManager::Action ActionThenAirshipReload(WWWManager::Callback action) {
    return [action] {
        if (action) {
            action(engine::JSONNode(nullptr));
        }
        if (const auto& reload = WWWManager::featureHooks().dirigibleLoadData) {
            reload();
        }
    };
}

}  // namespace

void WWWManager::Complete_DirigibleOrders(int order_id, Callback action) {
    Coroutine(ActionThenCommon(action), nullptr, ActionThenAirshipReload(action),
              WithUid({FIELD_URL_PATH, "Dirigible/get_bonus", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::Cancel_DirigibleOrders(int order_id, Callback action) {
    Coroutine(ActionThenCommon(action), nullptr, ActionThenAirshipReload(action),
              WithUid({FIELD_URL_PATH, "Dirigible/cancel", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::SpeedUp_DirigibleOrders(int order_id) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Dirigible/speedup", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::Unlock_FishermanBox(bool bought) {
    Coroutine(&WWWManager::CallbackBase, WithRuby(WithUid({FIELD_URL_PATH, "Fishing/unlock"}), bought));
}

void WWWManager::Unlock_FishingSpot(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a fishing spot unlock");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Fishing/clear/", FIELD_SPOT_ID,
                                                  std::to_string(MainManager::GetNameIndex(*serverId))}));
}

void WWWManager::Start_FishingSpot(std::uint64_t map_id, const std::string& lure, Callback action) {
    const auto serverId = ServerIdFor(map_id, "a fishing start");
    if (!serverId) {
        return;
    }
    Coroutine(ActionThenCommon(std::move(action)), nullptr, Reaction::Sync,
              WithUid({FIELD_URL_PATH, "Fishing/catch/", FIELD_SPOT_ID, std::to_string(MainManager::GetNameIndex(*serverId)),
                       FIELD_LURE_ID, lure}));
}

void WWWManager::SpeedUp_FishingSpot(std::uint64_t map_id) {
    const auto serverId = ServerIdFor(map_id, "a fishing speed-up");
    if (!serverId) {
        return;
    }
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Fishing/speedup/", FIELD_SPOT_ID,
                                                  std::to_string(MainManager::GetNameIndex(*serverId))}));
}

// --- sanctuary -------------------------------------------------------------------------------------

namespace {

void SanctuaryReload() {
    if (const auto& reload = WWWManager::featureHooks().sanctuaryGetData) {
        reload();
    }
}

void SanctuaryNewAnimalOrder(const std::string& animal) {
    if (const auto& request = WWWManager::featureHooks().sanctuaryGetOrderForAnimal) {
        request(animal);
    }
}

void NullToAction(const WWWManager::Callback& action) {
    if (action) {
        action(engine::JSONNode(nullptr));
    }
}

}  // namespace

void WWWManager::LoadSanctuaryData(Callback action) {
    CoroutineReloadable(ActionThenCommon(std::move(action)),
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "WildSanctuary/get"}));
}

void WWWManager::Complete_SanctuaryOrders(int order_id, bool bought, Callback action, bool isTutorial) {
    Values values = WithUid({FIELD_URL_PATH, "WildSanctuary/complete_leo", FIELD_SLOT_ID, SlotNumber(order_id)});
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    if (isTutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    Coroutine(ActionThenCommon(action), nullptr,
              Action([action, order_id, bought, isTutorial] {
                  NullToAction(action);
                  const auto& hooks = featureHooks();
                  if (const auto order = hooks.sanctuaryKeeperOrder ? hooks.sanctuaryKeeperOrder(order_id) : std::nullopt) {
                      if (!isTutorial) {
                          for (const MainManager::Item& item : order->items) {
                              TakeDelivered(item, bought);
                          }
                      }
                      if (hooks.localChangePlayerCoins) {
                          hooks.localChangePlayerCoins(order->coins);
                      }
                      if (hooks.localChangePlayerXP) {
                          hooks.localChangePlayerXP(order->xp);
                      }
                  }
                  SanctuaryReload();
              }),
              std::move(values));
}

void WWWManager::Cancel_SanctuaryOrders(int order_id, Callback action) {
    Coroutine(ActionThenCommon(action), nullptr,
              Action([action] {
                  NullToAction(action);
                  SanctuaryReload();
              }),
              WithUid({FIELD_URL_PATH, "WildSanctuary/cancel", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::SpeedUp_SanctuaryOrders(int order_id, Callback action) {
    Coroutine(ActionThenCommon(action), nullptr,
              Action([action] {
                  NullToAction(action);
                  SanctuaryReload();
              }),
              WithUid({FIELD_URL_PATH, "WildSanctuary/speedup", FIELD_SLOT_ID, SlotNumber(order_id)}));
}

void WWWManager::SanctuaryAnimal_Unlock(const std::string& animal, Callback action) {
    CoroutineForRepeatTrue(ActionThenCommon(std::move(action)),
                           WithUid({FIELD_URL_PATH, "WildSanctuary/unlock_animal", FIELD_SNAME, animal}));
}

void WWWManager::SanctuaryAnimal_GetOrder(const std::string& animal, Callback action) {
    Coroutine(ActionThenCommon(action), nullptr, Action([action] { NullToAction(action); }),
              WithUid({FIELD_URL_PATH, "WildSanctuary/get_animal", FIELD_SLOT_ID, animal}));
}

void WWWManager::Complete_SanctuaryAnimalOrders(const std::string& animal, bool bought, Callback action) {
    Values values = WithUid({FIELD_URL_PATH, "WildSanctuary/complete_animal", FIELD_SLOT_ID, animal});
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    Coroutine(ActionThenCommon(action), nullptr,
              Action([action, animal, bought] {
                  NullToAction(action);
                  const auto& hooks = featureHooks();
                  if (const auto order = hooks.sanctuaryAnimalOrder ? hooks.sanctuaryAnimalOrder(animal) : std::nullopt) {
                      for (const MainManager::Item& item : order->items) {
                          TakeDelivered(item, bought);
                      }
                      for (const MainManager::Item& bonus : order->bonuses) {
                          if (bonus.name_id == "coins" && hooks.localChangePlayerCoins) {
                              hooks.localChangePlayerCoins(bonus.amount());
                          } else if (bonus.name_id == "xp" && hooks.localChangePlayerXP) {
                              hooks.localChangePlayerXP(bonus.amount());
                          }
                      }
                  }
                  SanctuaryNewAnimalOrder(animal);
              }),
              std::move(values));
}

void WWWManager::Cancel_SanctuaryAnimalOrders(const std::string& animal, Callback action) {
    Coroutine(ActionThenCommon(action), nullptr,
              Action([action, animal] {
                  NullToAction(action);
                  SanctuaryNewAnimalOrder(animal);
              }),
              WithUid({FIELD_URL_PATH, "WildSanctuary/cancel_animal", FIELD_SLOT_ID, animal}));
}

void WWWManager::SpeedUp_SanctuaryAnimalOrders(const std::string& animal) {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "WildSanctuary/speedup_animal", FIELD_SLOT_ID, animal}));
}

// --- adventure -------------------------------------------------------------------------------------

namespace {

const std::string kVersion = std::to_string(MainManager::VERSION_CODE);

engine::JSONNode LocalTextAsset(const std::string& path) {
    const auto& load = WWWManager::featureHooks().adventureLoadTextAsset;
    const std::optional<std::string> text = load ? load(path) : std::nullopt;
    return engine::JSONNode::Parse(text.value_or(std::string()));
}

}  // namespace

void WWWManager::LoadAdventureMeta(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "Adventures/get", FIELD_CHECK_REPEAT, "0"}));
}

void WWWManager::LoadAdventureEventMeta(Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "AdventuresEvents/get", FIELD_CHECK_REPEAT, "0"}));
}

engine::Task<engine::JSONNode> WWWManager::AdventuresGetAsync() {
    // Built before the await: g++ 12 cannot keep a braced list across a suspension.
    Values values = WithUid({FIELD_URL_PATH, "Adventures/get", FIELD_CHECK_REPEAT, "0", "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureMetaAsync() { co_return co_await AdventuresGetAsync(); }

engine::Task<engine::JSONNode> WWWManager::LoadAdventureEventMetaAsync() {
    Values values = WithUid({FIELD_URL_PATH, "AdventuresEvents/get", FIELD_CHECK_REPEAT, "0", "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

void WWWManager::LoadAdventureConfig(const std::string& islandId, Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "Adventures/adventure", FIELD_CHECK_REPEAT, "0",
                                                      FIELD_ADVENTURE_ID, islandId}));
}

void WWWManager::LoadAdventureEventConfig(const std::string& islandId, Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "AdventuresEvents/adventure", FIELD_CHECK_REPEAT,
                                                      "0", FIELD_ADVENTURE_ID, islandId}));
}

void WWWManager::LoadAdventureCompetitionConfig(const std::string& islandId, Callback callback) {
    CoroutineReloadable(std::move(callback), WithUid({FIELD_URL_PATH, "AdventuresCompetitions/adventure",
                                                      FIELD_CHECK_REPEAT, "0", FIELD_EID, islandId, FIELD_ADVENTURE_ID,
                                                      islandId}));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureConfigAsync(std::string islandId) {
    Values values = WithUid(
        {FIELD_URL_PATH, "Adventures/adventure", FIELD_CHECK_REPEAT, "0", FIELD_ADVENTURE_ID, islandId, "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::Task<engine::JSONNode> WWWManager::LoadAdventureEventConfigAsync(std::string islandId) {
    Values values = WithUid({FIELD_URL_PATH, "AdventuresEvents/adventure", FIELD_CHECK_REPEAT, "0", FIELD_ADVENTURE_ID,
                             islandId, "version", kVersion});
    co_return co_await CoroutineReloadable(std::move(values));
}

engine::JSONNode WWWManager::LoadAdventureListLocal() { return LocalTextAsset("TextAssets/adventure_list"); }

engine::JSONNode WWWManager::LoadAdventureBundlesLocal() { return LocalTextAsset("TextAssets/adventure_bundle_version"); }

engine::Task<engine::JSONNode> WWWManager::LoadAssetBundleAdventure() {
    const std::string address = PlatformUtilities::GetServerAssetPath() + "/adventure_bundle_version.txt";
    while (true) {
        engine::JSONNode list =
            co_await WWWRequestManager::Singleton().LoadAssetBundleListTask(address + "?cache=" + TimeStamp());
        if (list.IsObject() && list.HasKey("campaign_8")) {
            co_return list;
        }
        co_await engine::Wait::SecondsRealtime(1.0, engine::CancellationToken());
        while (CheckInternetManager::isWaitPingConnection || !CheckInternetManager::hasInternet) {
            co_await engine::EndOfFrame();
        }
    }
}

void WWWManager::AdventureClose(const std::string& islandId, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Adventures/close_island", FIELD_ADVENTURE_ID, islandId}));
}

void WWWManager::AdventureEventClose(const std::string& islandId, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "AdventuresEvents/close_island", FIELD_ADVENTURE_ID, islandId}));
}

void WWWManager::AdventureEventReward(const std::string& islandId) {
    Coroutine(&WWWManager::CallbackBase, std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "AdventuresEvents/adventure_reward", FIELD_ADVENTURE_ID, islandId}));
}

void WWWManager::PurchaseEnergy(int offer_id, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Adventures/purchase_energy", "offer_id", std::to_string(offer_id)}));
}

void WWWManager::PurchaseBombs(int offer_id, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Adventures/purchase_bomb", "offer_id", std::to_string(offer_id)}));
}

void WWWManager::GetAdventureItemsByVideo(Callback callback, const std::string& item) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Adventures/get_by_video", FIELD_ITEM, item}));
}

void WWWManager::ExchangeAdventureCollection(int collectionId, Callback callback) {
    Coroutine(std::move(callback), std::nullopt, false, false,
              WithUid({FIELD_URL_PATH, "Adventures/exchange_collection", "collection_id", std::to_string(collectionId)}));
}

// --- adventure save -------------------------------------------------------------------------------

std::string WWWManager::AdventureSaveKey() {
    const engine::JSONNode& meta = Adventures::AdventureMainManager::cachedMetaData;
    if (!meta.IsObject()) {
        return {};
    }
    std::string key = meta["_tkn"].ToString() + meta["_bzn"].ToString();
    key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == '"' || c == '\\'; }), key.end());
    return key;
}

void WWWManager::SendAdventureSave64(const engine::JSONNode& json,
                                     const std::optional<engine::JSONNode>& jsonNodeInventory,
                                     const std::optional<engine::JSONNode>& jsonNodeMainResources,
                                     const std::optional<engine::JSONNode>& jsonNodeCollection,
                                     const std::optional<engine::JSONNode>& jsonMainResourcesSpent,
                                     const std::optional<std::string>& competitionEid,
                                     std::int32_t competitionPoints, std::int32_t competitionPointsTs) {
    engine::HttpForm form;
    std::string check;
    const auto add = [&form, &check](const char* field, const std::string& text) {
        check += text;
        form.AddField(field, EncryptHelper::Encode64(text));
    };
    add("progress", json.ToString());
    if (jsonNodeInventory) {
        add("inventory_upd", jsonNodeInventory->ToString());
    }
    if (jsonNodeMainResources) {
        add("resources_upd", jsonNodeMainResources->ToString());
    }
    add("energy", std::to_string(ProfileManager::AdventureEnergy()));
    add("energy_ts", std::to_string(ProfileManager::EnergyTsInt()));
    add("bomb", std::to_string(ProfileManager::BombsAmount()));
    if (jsonNodeCollection) {
        add("collections", jsonNodeCollection->ToString());
    }
    const bool competition = competitionEid && !competitionEid->empty();
    if (competition) {
        if (jsonNodeMainResources && jsonNodeMainResources->HasKey("competition_token")) {
            add("competition_tokens", std::to_string((*jsonNodeMainResources)["competition_token"].AsInt()));
        }
        add("eid", *competitionEid);
        add("competition_points", std::to_string(competitionPoints));
        add("competition_points_ts", std::to_string(competitionPointsTs));
        if (jsonMainResourcesSpent) {
            add("resources_spent", jsonMainResourcesSpent->ToString());
        }
    }
    int ht = 0;
    if (drawHt) {
        ht = drawHt();
    } else {
        static std::mt19937 random{std::random_device{}()};
        ht = std::uniform_int_distribution<int>(100000, 999998)(random);
    }
    const std::string htText = std::to_string(ht);
    form.AddField("hs", EncryptHelper::Md5Sum(check + AdventureSaveKey() + htText));
    form.AddField("ht", htText);
    Coroutine(nullptr, std::move(form), false, false,
              WithUid({FIELD_URL_PATH, competition ? "AdventuresCompetitions/save" : "Adventures/save",
                       FIELD_ADVENTURE_ID, json["id"].Value()}));
}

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
    Coroutine(nullptr, std::move(form), false, false,
              WithUid({FIELD_URL_PATH, "Adventures/save", FIELD_ADVENTURE_ID, json["id"].Value()}));
}
