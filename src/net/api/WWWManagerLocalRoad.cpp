// The local answer road of frequent farm actions: the builder's callback gets
// the local copy's answer two frame ends later, and the real request follows;
// its answer corrects the copy and the profile, never the builder's callback.

#include "src/net/api/WWWManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"

// What the road's routine keeps across its awaits.
namespace WWWManagerLocalRoad {

struct LocalRequestTags {
    std::vector<std::string> tags;
    std::string waitTag;
};

// What one call of the road shares with the callbacks of its real request.
struct LocalRoadCall {
    std::string requestName;
    engine::JSONNode local;
    // The real request's id; its resends wait until it has settled.
    double requestTime = 0;
    WWWManager::Callback success;
    WWWManager::Values values;
    // The builder's own handler of a refusal, standing in for the default one.
    WWWManager::Callback refusal;
};

}  // namespace WWWManagerLocalRoad

namespace {

using WWWManagerLocalRoad::LocalRequestTags;
using WWWManagerLocalRoad::LocalRoadCall;
using Callback = WWWManager::Callback;
using Values = WWWManager::Values;
using Reaction = WWWRequestManager::ReactionToResponse;

// The ordering tags of the real request behind a locally answered action.
LocalRequestTags TagsOfLocalRequest(const std::string& requestName, const Values& values) {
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
        // The animal's server id ends the command path.
        std::string animal;
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            if (values[i] == WWWManager::FIELD_URL_PATH) {
                animal = values[i + 1].substr(values[i + 1].rfind('/') + 1);
                break;
            }
        }
        const std::string mapTag = "map_" + animal;
        std::vector<std::string> tags{"animal", requestName == "feed_animals" ? "animal_feed" : "animal_collect"};
        if (!animal.empty()) {
            tags.push_back(mapTag);
        }
        return {std::move(tags), mapTag};
    }
    return {};
}

// What a refused real request is sent again as.
enum class Resend { None, Record, Plain };

bool ErrorIs(const engine::JSONNode& answer, std::initializer_list<std::string_view> texts) {
    if (!answer["error"].Exists()) {
        return false;
    }
    const std::string error = answer["error"].Value();
    for (std::string_view text : texts) {
        if (error == text) {
            return true;
        }
    }
    return false;
}

bool HasResendRow(const std::string& requestName) {
    return requestName == "collect_animals" || requestName == "feed_animals" || requestName == "collect_fruits" ||
           requestName == "orderdesk_buy_and_complete" || requestName == "crafting_add_to_queue" ||
           requestName == "crafting_speedup";
}

// The refusals the server gives when the request came too early for its own
// state (an earlier action not yet settled there): they are worth one more try.
Resend ResendFor(const std::string& requestName, const engine::JSONNode& answer) {
    if (!answer.IsObject()) {
        return Resend::None;
    }
    if (requestName == "collect_animals") {
        return ErrorIs(answer, {"animal ts > time()", "collected == 1"}) ? Resend::Record : Resend::None;
    }
    if (requestName == "feed_animals") {
        return ErrorIs(answer, {"collected = 0"}) ? Resend::Record : Resend::None;
    }
    if (requestName == "collect_fruits") {
        const engine::JSONNode status = answer["status"];
        return status.IsBool() && !status.AsBool() ? Resend::Plain : Resend::None;
    }
    if (requestName == "orderdesk_buy_and_complete") {
        return ErrorIs(answer, {"not enough materials"}) ? Resend::Record : Resend::None;
    }
    if (requestName == "crafting_add_to_queue") {
        return ErrorIs(answer, {"no materials"}) ? Resend::Record : Resend::None;
    }
    if (requestName == "crafting_speedup") {
        return ErrorIs(answer, {"nothing to speedup"}) ? Resend::Record : Resend::None;
    }
    return Resend::None;
}

using CallPtr = std::shared_ptr<LocalRoadCall>;

// Runs the action once no request of that id waits for its answer any more.
engine::Routine AfterSettled(double requestId, std::function<void()> action) {
    while (WWWRequestManager::Singleton().CountOfActiveResponseByRequestId(requestId) >= 1) {
        co_await engine::EndOfFrame();
    }
    action();
}

void StartAfterSettled(double requestId, std::function<void()> action) {
    engine::RoutineScheduler::Start(AfterSettled(requestId, std::move(action)));
}

// One more send of the call's values; an "error" answer to it re-synchronises,
// a refusal takes the default handling, and it has no resend of its own.
void RecordResend(const CallPtr& call) {
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = call->values;
    data->callbackApiSuccess = call->success;
    data->reactToError = Reaction::Sync;
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

// The real request's record (the ordered one when held from the start).
WWWRequestManager::DataPtr MakeRealRecord(const CallPtr& call, WWWRequestManager::DataPtr data) {
    if (!data) {
        data = WWWRequestManager::WWWRequestData::Create();
        data->url = WWWRequestManager::URL_FOR_API;
        data->requestId = call->requestTime;
    }
    data->urlValues = call->values;
    data->callbackApiSuccess = call->success;
    return data;
}

// The failure callback of the real request: the resend the refusal calls
// for, else what a refusal gets without the road (the builder's handler or
// the default one), so no refused action is silently dropped.
Callback RefusalHandler(CallPtr call, bool fixResort, std::weak_ptr<WWWRequestManager::WWWRequestData> record) {
    return [call, fixResort, record](const engine::JSONNode& answer) {
        const Resend resend = fixResort ? ResendFor(call->requestName, answer) : Resend::None;
        if (resend == Resend::Record) {
            StartAfterSettled(call->requestTime, [call] { RecordResend(call); });
            return;
        }
        if (resend == Resend::Plain) {
            StartAfterSettled(call->requestTime,
                              [call] { WWWManager::Singleton().Coroutine(call->success, call->values); });
            return;
        }
        if (call->refusal) {
            call->refusal(answer);
        } else if (auto data = record.lock()) {
            data->HandleResponseStatusFalse(answer);
        } else {
            WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
        }
    };
}

Callback ProfileCallback(const std::string& requestName) {
    return [requestName](const engine::JSONNode& answer) { WWWManager::CallBackEmptyLocalServer(answer, requestName); };
}

Callback CoopCallback(const std::string& requestName, const engine::JSONNode& local) {
    Callback profile = ProfileCallback(requestName);
    return [profile, local](const engine::JSONNode& answer) {
        profile(answer);
        CoopEventBehaviour::CheckTaskResponse(answer, local);
    };
}

// The crop harvest the server answered without drops did not count for the
// co-op task: it is asked once more, and that answer is taken as it is.
Callback CropCoopCallback(const LocalRoadCall& call) {
    Callback coop = CoopCallback(call.requestName, call.local);
    return [coop, requestTime = call.requestTime, values = call.values](const engine::JSONNode& answer) {
        coop(answer);
        if (!answer.IsObject() || answer.HasKey("Drop")) {
            return;
        }
        StartAfterSettled(requestTime, [coop, values] { WWWManager::Singleton().Coroutine(coop, values); });
    };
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
    WWWRequestManager& manager = WWWRequestManager::Singleton();
    const bool isInventory = requestName == "get_sklad";

    // An ordered request is stamped and tagged now, when the player acted,
    // and counts as waiting from now on: a later request of its kind (a
    // speed-up of the same field, the next stroke's batch) waits for it even
    // while it is still being answered locally or held behind an earlier one.
    const LocalRequestTags tags = TagsOfLocalRequest(requestName, values);
    WWWRequestManager::DataPtr ordered;
    if (WWWRequestManager::isFixResortResponses && !tags.tags.empty()) {
        ordered = WWWRequestManager::WWWRequestData::Create();
        ordered->url = WWWRequestManager::URL_FOR_API;
        ordered->requestId = WWWRequestManager::NewRequestId();
        for (const std::string& tag : tags.tags) {
            ordered->AddTag(tag);
        }
    }
    WWWRequestManager::HeldBeforeSendScope held(ordered);

    const std::string url = Wrap(WWWRequestManager::URL_FOR_API, values);
    const int coopWait = CoopEventBehaviour::waitTaskDataRequestCount;
    const std::optional<engine::JSONNode> local = LocalServer::Router(url);

    auto call = std::make_shared<LocalRoadCall>();
    call->requestName = requestName;
    call->requestTime = ordered ? ordered->requestId : WWWRequestManager::NewRequestId();
    call->values = values;
    call->refusal = std::move(failure);

    const bool fixResort = WWWRequestManager::isFixResortResponses;
    if (!local) {
        // The command has no local answer: the builder gets the real one, so
        // the action is neither lost nor answered twice.
        engine::Log::Info("WWWManager: no local answer for ", requestName, ", answering from the server");
        call->success = [requestName, callback, ignoreProfile](const engine::JSONNode& answer) {
            if (callback) {
                callback(answer);
            }
            if (!ignoreProfile) {
                CallBackEmptyLocalServer(answer, requestName);
            }
        };
        if (isInventory) {
            CoroutineReloadable(call->success, call->values);
            co_return;
        }
    } else {
        call->local = *local;
        if (requestName == "field") {
            std::string ids;
            for (const std::string& id : (*local)["new_plots"].Keys()) {
                ids += (ids.empty() ? "" : ",") + id;
            }
            call->values.insert(call->values.end(), {"plot_ids", ids});
        }
        if (requestName == "collect_animals" && (*local)["animal"]["rand"].Exists()) {
            call->values.insert(call->values.end(), {"rand_value", (*local)["animal"]["rand"].Value()});
        }

        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();

        isCallbackFromLocal = true;
        if (isInventory && WWWRequestManager::isFixResortInventoryResponse &&
            manager.CountOfActiveResponseByTag("inventory", 0) > 0) {
            // The local storage may not yet know what those requests change:
            // the caller hears nothing now and the storage is read for real
            // after them.
            if (callback) {
                callback(engine::JSONNode(nullptr));
            }
            StartWaitInventoryLocalServer();
        } else if (callback) {
            callback(*local);
        }
        isCallbackFromLocal = false;

        if (CoopEventBehaviour::waitTaskDataRequestCount > coopWait) {
            call->success = requestName == "collect_crops" && fixResort ? CropCoopCallback(*call)
                                                                        : CoopCallback(requestName, call->local);
        } else if (!ignoreProfile) {
            call->success = ProfileCallback(requestName);
        }
        if (isInventory) {
            CoroutineReloadable(call->success,
                                Values{"uid", WWWRequestManager::myUID, FIELD_URL_PATH, "Sklad/get_sklad"});
            co_return;
        }
    }

    auto data = MakeRealRecord(call, ordered);
    if ((fixResort && HasResendRow(requestName)) || call->refusal) {
        data->callbackApiFailure = RefusalHandler(call, fixResort, data);
        data->reactToStatusFalse = Reaction::SendJsonToCallback;
        data->reactToError = Reaction::SendJsonToCallback;
    }

    if (requestName == "crafting_speedup" || requestName == "crafting_add_to_queue") {
        // Production requests leave a frame later than the others.
        std::function<void()> send = [data] {
            auto pending = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
            static_cast<void>(pending);
        };
        if (MainManager* main = MainManager::Singleton()) {
            main->StartRoutine(MainManager::DelayedInvoke(std::move(send), 0.0f));
        } else {
            engine::RoutineScheduler::Start(MainManager::DelayedInvoke(std::move(send), 0.0f));
        }
        co_return;
    }

    if (ordered) {
        // Held back while an earlier request of the same kind waits for its
        // answer, so the server sees them in the order the player acted.
        while (manager.CountOfActiveResponseByTag(tags.waitTag, ordered->requestId) > 0) {
            co_await engine::EndOfFrame();
        }
    }
    held.Release();
    co_await manager.CreateRequestAPIByData(data, false, true);
}
