// The send variants, each one call of the request manager with what its
// family asks of it, and the local answer road of frequent farm actions.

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

// --- send variants -----------------------------------------------------------------

namespace {

WWWRequestManager::RequestOptions ToRequestOptions(WWWManager::SendOptions options) {
    // ignoreError and isHandleResponse2 have nothing to say to the request manager.
    return {.callbackFailure = std::move(options.failure),
            .callbackFailureAfterRepeatTrue = std::move(options.repeatTrue),
            .reactToRepeatedTrue = options.reactToRepeatedTrue,
            .wwwForm = std::move(options.form),
            .dontParseByLocalServer = options.dontParseByLocalServer,
            .ignoreBatching = options.ignoreBatching};
}

}  // namespace

void WWWManager::Coroutine(Callback callback, SendOptions options, Values values) {
    std::string url = options.url ? std::move(*options.url) : WWWRequestManager::URL_FOR_API;
    // Not awaited: the builder returns at once and the callback runs later.
    auto send = WWWRequestManager::Singleton().CreateRequestAPI(
        std::move(url), std::move(callback), ToRequestOptions(std::move(options)), std::move(values));
    static_cast<void>(send);
}

void WWWManager::CoroutineForRepeatTrue(Callback callback, Values values) {
    Action repeatTrue;
    if (callback) {
        repeatTrue = [callback] { callback(engine::JSONNode(nullptr)); };
    }
    Coroutine(std::move(callback), {.repeatTrue = std::move(repeatTrue)}, std::move(values));
}

void WWWManager::CoroutineReloadable(Callback callback, SendOptions options, Values values) {
    std::string url = options.url ? std::move(*options.url) : WWWRequestManager::URL_FOR_API;
    WWWRequestManager::RequestOptions request = ToRequestOptions(std::move(options));
    request.maxSentCount = -1;
    auto send = WWWRequestManager::Singleton().CreateRequestAPI(std::move(url), std::move(callback),
                                                                std::move(request), std::move(values));
    static_cast<void>(send);
}

engine::Task<engine::JSONNode> WWWManager::CoroutineReloadable(Values values) {
    co_return co_await WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API, {.maxSentCount = -1}, std::move(values));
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
    LocalServerCoroutine(std::move(requestName), std::move(callback), ignoreProfile, std::move(values), Callback{});
}

void WWWManager::LocalServerCoroutine(std::string requestName, Callback callback, bool ignoreProfile, Values values,
                                      Callback failure) {
    engine::RoutineScheduler::Start(LocalServerRoutine(std::move(requestName), std::move(callback), ignoreProfile,
                                                       std::move(values), std::move(failure)));
}

engine::Routine WWWManager::LocalServerRoutine(std::string requestName, Callback callback, bool ignoreProfile,
                                               Values values, Callback failure) {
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

    // An ordered request is stamped and tagged now, when the player acted,
    // and counts as waiting from now on: a later request of its kind (a
    // speed-up of the same field, the next stroke's batch) waits for it even
    // while it is still being answered locally or held behind an earlier one.
    WWWRequestManager& manager = WWWRequestManager::Singleton();
    const LocalRequestTags tags = TagsOfLocalRequest(requestName, values);
    WWWRequestManager::DataPtr ordered;
    if (WWWRequestManager::isFixResortResponses && !tags.tags.empty()) {
        ordered = WWWRequestManager::WWWRequestData::Create();
        ordered->url = WWWRequestManager::URL_FOR_API;
        ordered->requestId = WWWRequestManager::NewRequestId();
        WWWRequestManager::lastRequestId = ordered->requestId;
        for (const std::string& tag : tags.tags) {
            ordered->AddTag(tag);
        }
    }
    WWWRequestManager::HeldBeforeSendScope held(ordered);

    const std::optional<engine::JSONNode> local =
        LocalServer::Router(requestName, GetUrlParamsFromValues(values).value_or(std::map<std::string, std::string>{}));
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
    if (ordered) {
        // Held back while an earlier request of the same kind waits for its
        // answer, so the server sees them in the order the player acted.
        ordered->urlValues = std::move(values);
        ordered->callbackApiSuccess = std::move(realCallback);
        if (failure) {
            ordered->callbackApiFailure = std::move(failure);
        }
        while (manager.CountOfActiveResponseByTag(tags.waitTag, ordered->requestId) > 0) {
            co_await engine::EndOfFrame();
        }
        held.Release();
        co_await manager.CreateRequestAPIByData(ordered, false, true);
        co_return;
    }
    if (isInventory) {
        CoroutineReloadable(std::move(realCallback), std::move(values));
    } else {
        Coroutine(std::move(realCallback), {.failure = std::move(failure)}, std::move(values));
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
