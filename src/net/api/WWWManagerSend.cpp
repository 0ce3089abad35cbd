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
