/*
 * Carries one request from transfer to reaction. The sending routines start an HTTP transfer, wait
 * for it frame by frame, classify the answer, and then either run the callbacks or hand the
 * request to the resend queue. Requests that change state on the game API pass through a shared
 * lane that lets one of them out at a time, while others start at once. Bundles take their own
 * path through the bundle cache, with stall detection in place of the normal time-out. Each
 * routine holds a reference to its own object and ends in PrepareToDestroy, which gives up the
 * lane, the connection watch and the transfer.
 */
#include "src/net/WWWRequest.h"

#include <algorithm>
#include <exception>

#include "engine/assets/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "src/core/TimeManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"

namespace {

using ResponseResult = WWWRequestManager::ResponseResult;
using Reaction = WWWRequestManager::ReactionToResponse;

}  // namespace

namespace {

// A callback that throws must not take the transport's routine down with it.
template <typename F, typename... Args>
void Guarded(const char* what, const F& callback, Args&&... args) {
    // An unset callback means nothing to do, so callers pass optional callbacks without testing
    // them.
    if (!callback) {
        return;
    }
    try {
        callback(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        engine::Log::Error("request ", what, " callback failed: ", e.what());
    } catch (...) {
        engine::Log::Error("request ", what, " callback failed");
    }
}

}  // namespace

WWWRequestManager::WWWRequest::WWWRequest(DataPtr data) : baseData(std::move(data)) {
    // The rest of the class reads baseData without a null test, so a missing record is replaced by
    // a fresh one here.
    if (!baseData) {
        baseData = WWWRequestData::Create();
    }
}

// --- the transfer -------------------------------------------------------------------------

void WWWRequestManager::WWWRequest::StartTransfer() {
    engine::HttpRequestOptions options;
    options.timeoutSeconds = transferTimeoutSeconds_;
    // The presence of a body decides the method, not its length: an empty body that was set still
    // goes out as a POST.
    if (baseData->postData) {
        webRequest = engine::HttpClient::Post(baseData->fullUrl, *baseData->postData, std::move(options));
    } else {
        webRequest = engine::HttpClient::Get(baseData->fullUrl, std::move(options));
    }
}

// The pointer is kept after disposal, so a test of webRequest still tells that the transfer was
// started.
void WWWRequestManager::WWWRequest::DisposeTransfer() {
    if (webRequest) {
        webRequest->Dispose();
    }
}

void WWWRequestManager::WWWRequest::RunRelease() {
    Guarded("release", baseData->callbackRemoveFromRepeatRequestManager);
}

// Does nothing for requests without a hand-over callback: they do not belong to the resend queue,
// so their failure should not wake it.
void WWWRequestManager::WWWRequest::StartResendLoopIfQueued() {
    auto& queue = WWWRepeatRequestManager::Singleton();
    if (baseData->callbackAddToRepeatRequestManager && queue.HasRepeatRequests()) {
        queue.StartSendRequests();
    }
}

void WWWRequestManager::WWWRequest::RunTransferFailureAction() {
    Guarded("resend hand-over", baseData->callbackAddToRepeatRequestManager);
}

namespace {

// Requests dropped with their owners leave no turn behind.
void DropGoneFromLane(std::vector<std::weak_ptr<WWWRequestManager::WWWRequest>>& lane) {
    std::erase_if(lane, [](const std::weak_ptr<WWWRequestManager::WWWRequest>& entry) { return entry.expired(); });
}

}  // namespace

// Requests that only read, downloads and other addresses may overtake each other. Those that may
// change state on the two API addresses must arrive in the order they were made. The plain url is
// compared, because fullUrl also carries the request id.
bool WWWRequestManager::WWWRequest::KeepsOrder() const {
    const WWWRequestData& data = *baseData;
    if (data.onlyReads || data.isTexture || data.isBundle || data.isNotText || data.url.empty()) {
        return false;
    }
    return data.url == WWWRequestManager::URL_FOR_API || data.url == WWWRequestManager::URL_FOR_API_REPEAT;
}

void WWWRequestManager::WWWRequest::LeaveOrderedLane() {
    // Several exits call this and PrepareToDestroy calls it once more; the flag makes the later
    // calls harmless and keeps them from starting a neighbour.
    if (!inOrderedLane_) {
        return;
    }
    inOrderedLane_ = false;
    auto& lane = WWWRequestManager::Singleton().orderedLane;
    std::erase_if(lane, [this](const std::weak_ptr<WWWRequest>& entry) {
        const auto request = entry.lock();
        return !request || request.get() == this;
    });
    if (lane.empty()) {
        return;
    }
    // When a request leaves from the middle of the lane, the front one is already sending and must
    // not be started twice. With A sending and B, C waiting, B leaving changes nothing for A; A
    // leaving starts the next in line.
    if (const auto next = lane.front().lock(); next && !next->webRequest) {
        next->StartTransfer();
    }
}

// Gone requests are swept out first, so a dead entry at the front cannot block the live ones
// behind it.
bool WWWRequestManager::WWWRequest::FirstInOrderedLane() const {
    auto& lane = WWWRequestManager::Singleton().orderedLane;
    DropGoneFromLane(lane);
    return !lane.empty() && lane.front().lock().get() == this;
}

// Does the whole transfer and leaves its outcome in responseResult, responseJson and responseText;
// it runs no callbacks, which is left to the calling routine.
engine::Task<void> WWWRequestManager::WWWRequest::SendAndWaitRequest() {
    // Keeps the object alive across the waits below, even if its owner lets go of it meanwhile.
    auto self = shared_from_this();
    // Clears what an earlier send left behind. StartWaitResponse is also the value that the
    // connection watch and StopWaitedRequest test for.
    responseResult = ResponseResult::StartWaitResponse;
    responseJson = engine::JSONNode();
    responseText.clear();
    if (KeepsOrder()) {
        auto& lane = WWWRequestManager::Singleton().orderedLane;
        DropGoneFromLane(lane);
        lane.push_back(self);
        inOrderedLane_ = true;
        // Alone in the lane it goes out now, in the frame it was made.
        if (lane.size() == 1) {
            StartTransfer();
        }
    } else {
        StartTransfer();
    }
    // Its turn comes when the one before it leaves the lane. Waiting for it
    // is no part of its own time-out: the one before ends in its time.
    while (!webRequest) {
        co_await engine::EndOfFrame();
        if (webRequest) {
            break;
        }
        // Stopped while still queued: nothing was sent, but the caller sees the same outcome as
        // for a time-out and reacts in the same way.
        if (needForceStop || !inOrderedLane_) {
            LeaveOrderedLane();
            responseResult = ResponseResult::ConnectionTimeout;
            co_return;
        }
        // The one before may have gone without leaving (dropped with its
        // owner): the first live request of the lane goes out.
        if (FirstInOrderedLane()) {
            StartTransfer();
        }
    }
    double elapsed = 0;
    while (!webRequest->IsDone()) {
        co_await engine::EndOfFrame();
        if (webRequest->IsDone()) {
            break;
        }
        // Unscaled frame time is added up, so slowing or pausing the game clock does not stretch
        // the time-out.
        elapsed += engine::Time::unscaledDeltaTime();
        if (elapsed >= WWWRequestManager::responseMaxWaitTime || needForceStop) {
            responseResult = ResponseResult::ConnectionTimeout;
            // The next request goes out now rather than after this one's handling. The overdue
            // transfer itself is disposed of later, in PrepareToDestroy.
            LeaveOrderedLane();
            co_return;
        }
    }
    // The lane is freed as soon as the transfer is done, before the answer is classified and
    // handled.
    LeaveOrderedLane();
    if (webRequest->Succeeded() && !baseData->isNotText) {
        responseText = webRequest->Text();
    }
    responseResult = ClassifyTransfer(*webRequest, baseData->isNotText, responseJson);
    // Whatever sent this id again (the queue's batch, the queue's single
    // resend, a caller), the server did not run it twice: the answer is not
    // the action's, and handing it to the success callback would count the
    // action as answered while the state it changed was never read back.
    if (responseResult == ResponseResult::Success && responseJson.IsObject()) {
        // Only the number 1 marks a repeat; a string "1" or a true leaves the answer a success.
        const engine::JSONNode repeated = responseJson["request_repeated"];
        if (repeated.IsNumber() && repeated.AsDouble() == 1.0) {
            responseResult = ResponseResult::ResponseRepeat;
        }
    }
    // The server was reached and answered nothing usable: counted for the
    // error window's retry rule (a connection that failed is not).
    const engine::HttpResult transfer = webRequest->Result();
    // An HTTP error counts, and so does text that is not valid JSON. A refusal that arrived intact
    // does not, and a time-out has already returned above. CheckRetryRule compares this count with
    // the retries allowed.
    if (responseResult == ResponseResult::ResponseJsonError ||
        (responseResult != ResponseResult::Success &&
         (transfer == engine::HttpResult::HttpError || transfer == engine::HttpResult::TransferFailed))) {
        ++baseData->unreadableAnswers;
    }
}

void WWWRequestManager::WWWRequest::HandleResponseJsonAndCallback(const JsonCallback& callback) {
    LocalServer::init();
    // The player's state and the server time are brought up to date before the callback, so code
    // in the callback reads the values this answer brought. The release comes last.
    if (!baseData->dontParseByLocalServer && LocalServer::player) {
        LocalServer::player->dataUpdate(responseJson);
    }
    TimeManager::SyncServerTime(responseJson);
    Guarded("answer", callback, responseJson);
    RunRelease();
}

// A false status and a reported error have separate reactions in the record. With callCallback
// false the awaiting caller receives the JSON as the return value, so the failure callback is left
// out.
void WWWRequestManager::WWWRequest::ReactStatusFalseOrError(bool callCallback) {
    const Reaction reaction = responseResult == ResponseResult::ResponseStatusFalse ? baseData->reactToStatusFalse
                                                                                    : baseData->reactToError;
    if (reaction == Reaction::SendJsonToCallback) {
        if (callCallback) {
            HandleResponseJsonAndCallback(baseData->callbackApiFailure);
        }
        return;
    }
    if (reaction == Reaction::Sync) {
        // The server turned it down: the window says so, in its words.
        WWWRequestManager::Singleton().StartSynchronize(
            std::nullopt, responseJson.Exists() ? std::optional<std::string>(responseJson.ToString()) : std::nullopt);
    }
    RunRelease();
}

// The server reports that it already ran this id, so there is no real answer to deliver. The
// record's reaction decides between telling the caller, asking again and reloading the state.
void WWWRequestManager::WWWRequest::ReactRepeated() {
    switch (baseData->reactToRepeatedTrue) {
        case Reaction::SendJsonToCallback:
            Guarded("already executed", baseData->callbackApiFailureAfterRepeatTrue);
            break;
        case Reaction::Repeat:
            // Its first answer was lost: asked again under a new id, so the
            // server runs it and answers it.
            if (baseData->IsUnderSendLimit() && baseData->callbackAddToRepeatRequestManager) {
                // The new id and the address built from it must be in place before the hand-over,
                // because the queue takes a copy of the record. With the old id the server would
                // only report the repeat again.
                baseData->requestId = WWWRequestManager::NewRequestId();
                baseData->fullUrl = WWWRequestManager::WrapAndGetUrl(baseData->url, baseData->requestId,
                                                                     baseData->urlValues);
                RunTransferFailureAction();
                WWWRepeatRequestManager::Singleton().StartSendRequests();
                // Skips the release at the end: the request is going out again and is not
                // finished.
                return;
            }
            break;
        case Reaction::Sync:
            WWWRequestManager::Singleton().StartSynchronize(baseData->fullUrl, std::nullopt);
            break;
        case Reaction::NoReact:
        case Reaction::SyncByAnotherRequest:
            break;
    }
    RunRelease();
}

// Handles outcomes without usable JSON. Unreadable text and the Response2 answer follow the
// reactions set in the record; the remaining ones are treated as a connection problem.
void WWWRequestManager::WWWRequest::ReactWithoutJson() {
    switch (responseResult) {
        case ResponseResult::ResponseJsonError:
            if (baseData->reactToJsonError == Reaction::Repeat) {
                if (baseData->IsUnderSendLimit() && baseData->callbackAddToRepeatRequestManager) {
                    // The hand-over comes before the start: a loop that finds both lists empty
                    // ends at once, and the record would then sit there without one.
                    RunTransferFailureAction();
                    WWWRepeatRequestManager::Singleton().StartSendRequests();
                }
            } else {
                RunRelease();
            }
            break;
        case ResponseResult::Response2:
            if (baseData->reactTo2 == Reaction::SendJsonToCallback) {
                Guarded("\\n2", baseData->callbackResponse2);
            } else if (baseData->reactTo2 == Reaction::Repeat) {
                if (baseData->callbackAddToRepeatRequestManager) {
                    RunTransferFailureAction();
                    WWWRepeatRequestManager::Singleton().StartSendRequests();
                }
            } else {
                RunRelease();
            }
            break;
        default:
            // No answer, an HTTP error or maintenance: into the resend queue;
            // the probe restarts the loop once the game host answers.
            RunTransferFailureAction();
            TryCheckInternetConnection();
            // The probe restarts the queue when it finds the host again, but a
            // probe refused for running too recently would start nothing: the
            // loop itself holds its sends while the client is offline.
            StartResendLoopIfQueued();
            DisposeTransfer();
            break;
    }
}

engine::Task<void> WWWRequestManager::WWWRequest::CountAndSend() {
    TimeManager::UpdateLastRequestAndSocketTime();
    // Counted before the send, so the limit tests made after a failure already include this
    // attempt.
    ++baseData->sentCount;
    if (isNeedPingGameServer) {
        // The source has to exist before the watch gets its token; PrepareToDestroy cancels it.
        cancellationTokenSource.emplace();
        // Runs beside the send and is not awaited. It opens with a wait, during which
        // SendAndWaitRequest sets the state that the watch looks for.
        CheckConnectionWhenWaitResponse(cancellationTokenSource->Token());
    }
    auto pending = SendAndWaitRequest();
    co_await pending;
}

// The callback form of sending: one send, then one reaction chosen by the outcome. Compare
// SendRequestAPIAsync, which returns the answer instead.
engine::Task<void> WWWRequestManager::WWWRequest::SendRequestAPI() {
    auto self = shared_from_this();
    {
        auto pending = CountAndSend();
        co_await pending;
    }
    if (responseResult != ResponseResult::Success) {
        engine::Log::Debug("request ", baseData->requestId, " ended as ", static_cast<int>(responseResult), " after ",
                           baseData->sentCount, " sends");
    }
    switch (responseResult) {
        case ResponseResult::Success:
            // NoReact skips more than the callback: the player's state and the server time are not
            // updated from this answer either.
            if (baseData->reactToSuccess != Reaction::NoReact) {
                HandleResponseJsonAndCallback(baseData->callbackApiSuccess);
            }
            break;
        case ResponseResult::ResponseStatusFalse:
        case ResponseResult::ResponseHasError:
            ReactStatusFalseOrError(true);
            break;
        case ResponseResult::ResponseRepeat:
            ReactRepeated();
            break;
        default:
            ReactWithoutJson();
            break;
    }
    if (needForceStop) {
        co_await engine::EndOfFrame();
    }
    PrepareToDestroy();
}

engine::Task<engine::JSONNode> WWWRequestManager::WWWRequest::SendRequestAPIAsync() {
    auto self = shared_from_this();
    {
        auto pending = CountAndSend();
        co_await pending;
    }
    // Stays a null node when there is no JSON to give back, such as after a repeat or a time-out.
    // A refusal does return its JSON, after the reaction has run.
    engine::JSONNode result(nullptr);
    switch (responseResult) {
        case ResponseResult::Success:
            // A success is left to the awaiting caller: the player update, the time sync and the
            // success callback of SendRequestAPI do not run here.
            result = responseJson;
            break;
        case ResponseResult::ResponseStatusFalse:
        case ResponseResult::ResponseHasError:
            ReactStatusFalseOrError(false);
            result = responseJson;
            break;
        case ResponseResult::ResponseRepeat:
            ReactRepeated();
            break;
        default:
            ReactWithoutJson();
            break;
    }
    if (needForceStop) {
        co_await engine::EndOfFrame();
    }
    PrepareToDestroy();
    co_return result;
}

// Pings the game server for as long as the answer is outstanding. It ends when the result changes
// or the token is cancelled; the token also goes into both waits.
engine::Task<void> WWWRequestManager::WWWRequest::CheckConnectionWhenWaitResponse(engine::CancellationToken token) {
    auto self = shared_from_this();
    {
        auto first = engine::WaitForSecondsRealtime(WWWRequestManager::waitSecondsStartWaitResponseTimespan, token);
        co_await first;
    }
    while (responseResult == ResponseResult::StartWaitResponse) {
        if (token.IsCancellationRequested()) {
            co_return;
        }
        // With a try count of 3 the flag is true at 0 and 1 failures in a row and false from 2 on.
        // A successful ping sets the count back to 0.
        const bool showWindow = checkPingFailedCount < WWWRequestManager::checkInternetWhenWaitResponseTryCount - 1;
        auto ping = CheckInternetManager::WaitPingResultsAsync(true, showWindow);
        co_await ping;
        if (CheckInternetManager::isGameServerPingedSuccess) {
            checkPingFailedCount = 0;
        } else {
            ++checkPingFailedCount;
        }
        auto pause = engine::WaitForSecondsRealtime(WWWRequestManager::waitSecondsTryWaitResponseTimespan, token);
        co_await pause;
    }
}

void WWWRequestManager::WWWRequest::TryCheckInternetConnection() {
    auto& manager = WWWRequestManager::Singleton();
    // An address already on the list has a check under way, so repeated failures of the same
    // request do not ask for another one.
    if (manager.IsInStartCheckInternetRequestList(baseData->fullUrl)) {
        return;
    }
    ++WWWRequestManager::checkInternetRequests;
    // The address is listed only if the check really started; otherwise a later failure could not
    // ask for it.
    if (CheckInternetManager::CheckInternetConnection(false, false)) {
        manager.AddToStartCheckInternetRequestList(baseData->fullUrl);
    }
}

void WWWRequestManager::WWWRequest::StopWaitedRequest() {
    // Waiting for its turn in the lane counts as waiting for its transfer.
    if ((webRequest || inOrderedLane_) &&
        (responseResult == ResponseResult::WaitResponse || responseResult == ResponseResult::StartWaitResponse)) {
        // Nothing is aborted here. The waiting loops read the flag on their next frame and end the
        // request as a time-out.
        needForceStop = true;
    }
}

// Common end of the routines. Removal from the active list may drop the last outside reference,
// which is why the routines hold self until they return.
void WWWRequestManager::WWWRequest::PrepareToDestroy() {
    auto& manager = WWWRequestManager::Singleton();
    manager.RemoveStopNoneRepeatRequest(this);
    std::erase_if(manager.listActiveRequests, [this](const RequestPtr& request) { return request.get() == this; });
    if (cancellationTokenSource) {
        // The watch holds its own token, so the cancel must reach it before the source is thrown
        // away.
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
    LeaveOrderedLane();
    DisposeTransfer();
}

// --- start-up ping and downloads ------------------------------------------------------------

engine::Task<void> WWWRequestManager::WWWRequest::SendRequestPingServerOnStart() {
    auto self = shared_from_this();
    // The start-up ping goes out directly: it skips the lane, is not counted as a send and has no
    // time-out loop of its own, so it lasts until the transfer reports its end.
    StartTransfer();
    while (!webRequest->IsDone()) {
        co_await engine::EndOfFrame();
    }
    if (webRequest->Succeeded()) {
        Guarded("ping success", baseData->callbackSuccess);
    } else {
        Guarded("ping failure", baseData->callbackFailure);
    }
    PrepareToDestroy();
}

// What the bundle routine and the cache's download function share.
namespace WWWRequestBundles {

// The routine owns this object while the callbacks hold weak references, so a callback that
// arrives after the routine has ended finds nothing to write to. The transfer stays null until the
// cache asks for a download, and result stays empty until the cache reports.
struct BundleTransfer {
    std::shared_ptr<engine::HttpRequest> transfer;
    std::function<void(engine::BundleCache::DownloadOutcome)> done;
    std::optional<engine::BundleCache::DownloadResult> result;
};

}  // namespace WWWRequestBundles

namespace {

using WWWRequestBundles::BundleTransfer;

void FinishDownload(const std::shared_ptr<BundleTransfer>& state, engine::BundleCache::DownloadOutcome outcome) {
    // The callback is taken out before it is called, so a download is reported once. A stall and
    // the transfer's own completion can both arrive here, and the second finds nothing to call.
    auto done = std::move(state->done);
    state->done = nullptr;
    if (done) {
        done(std::move(outcome));
    }
}

}  // namespace

// Loads a bundle through the cache, which calls back for a download when it needs one. The routine
// watches progress for stalls and then delivers the bundle, asks again after a bad checksum, or
// treats the failure as a connection problem.
engine::Task<void> WWWRequestManager::WWWRequest::LoadAssetBundle() {
    auto self = shared_from_this();
    auto data = baseData;
    auto cache = WWWRequestManager::GetBundleCache();
    if (!cache->IsReady()) {
        // A folder that cannot be made never becomes usable: the load fails
        // for good instead of waiting behind the preloader.
        engine::Log::Error("bundle ", data->bundleName, " not loaded: the bundle cache folder is unusable");
        Guarded("bundle progress", data->callbackBundleProgress, 0.0f);
        Guarded("bundle", data->callbackBundle, std::shared_ptr<engine::AssetBundle>());
        // Released rather than handed over: another try would meet the same unusable folder.
        RunRelease();
        PrepareToDestroy();
        co_return;
    }
    ++data->sentCount;

    // The checksum is always tested: a copy that does not match is never used.
    const int crcTries = WWWRequestManager::bundleCrcTryCount.value_or(5);
    engine::BundleCache::Request request;
    request.url = data->fullUrl;
    request.name = data->bundleName;
    request.hash = data->bundleVersionHash;
    request.crc = data->bundleCRC;

    auto state = std::make_shared<BundleTransfer>();
    std::weak_ptr<BundleTransfer> weakState = state;
    using Download = engine::BundleCache::DownloadFunction;
    // The cache gets its bytes through this function. It captures the shared state weakly, so the
    // cache holding on to it does not keep the state alive.
    const Download download = [weakState](const std::string& url, engine::BundleCache::ProgressFunction,
                                          std::function<void(engine::BundleCache::DownloadOutcome)> done) {
        auto live = weakState.lock();
        if (!live) {
            // The cache is told even when the routine is gone, so that it is not left waiting for
            // this download.
            done({false, {}, "abandoned"});
            return;
        }
        // Stored before the transfer starts, so that a transfer which completes at once finds the
        // callback to report to.
        live->done = std::move(done);
        engine::HttpRequestOptions options;
        options.onDone = [weakState](engine::HttpRequest& finished) {
            auto owner = weakState.lock();
            if (!owner) {
                return;
            }
            engine::BundleCache::DownloadOutcome outcome;
            outcome.ok = finished.Succeeded();
            const auto bytes = finished.Bytes();
            outcome.bytes.resize(bytes.size());
            // The transfer hands out std::byte while the outcome holds 8-bit integers, so each
            // element is converted.
            std::transform(bytes.begin(), bytes.end(), outcome.bytes.begin(),
                           [](std::byte b) { return static_cast<std::uint8_t>(b); });
            outcome.error = finished.Error();
            FinishDownload(owner, std::move(outcome));
        };
        live->transfer = engine::HttpClient::Get(url, std::move(options));
    };
    cache->CachedDownload(request, download, nullptr, [weakState](engine::BundleCache::DownloadResult result) {
        if (auto live = weakState.lock()) {
            live->result = std::move(result);
        }
    });
    // May be null here, for instance if the cache has not asked for a download. The loop picks the
    // transfer up once it exists.
    webRequest = state->transfer;

    float lastProgress = 0;
    double stallTime = 0;
    bool stalled = false;
    while (!state->result) {
        co_await engine::EndOfFrame();
        if (state->result) {
            break;
        }
        webRequest = state->transfer;
        const float progress = state->transfer ? state->transfer->Progress() : 0.0f;
        Guarded("bundle progress", data->callbackBundleProgress, progress);
        // The mark moves only when progress has grown by a full step, so a trickle counts as a
        // stall. With a step of 0.1 and a mark at 0.2, reaching 0.25 lets the stall time run on
        // and 0.35 resets it.
        if (progress >= lastProgress + WWWRequestManager::bundleProgressMinStep) {
            lastProgress = progress;
            stallTime = 0;
        } else {
            stallTime += engine::Time::unscaledDeltaTime();
        }
        if (stallTime >= WWWRequestManager::bundleMaxWaitTime || needForceStop) {
            stalled = true;
            if (state->transfer) {
                // The transfer is ended first and the cache is then told, unless the transfer's
                // own completion has already done so. The stalled flag keeps a result that arrives
                // through this from being taken for a success.
                state->transfer->Dispose();
            }
            FinishDownload(state, {false, {}, "stalled"});
            break;
        }
    }

    const bool ok = !stalled && state->result && state->result->bundle && state->result->error == engine::CacheError::None;
    if (ok) {
        auto bundle = state->result->bundle;
        Guarded("bundle", data->callbackBundle, bundle);
        RunRelease();
        // Other versions are removed only now that this one has loaded, so a failed load does not
        // cost an older copy.
        cache->ClearOtherCachedVersions(data->bundleName, data->bundleVersionHash);
    } else if (!stalled && state->result && state->result->error == engine::CacheError::CrcMismatch) {
        // The server answered, with bytes that do not match: never used, and
        // tried again at the resend queue's pace for as long as the cold start
        // waits for it (its watchdog names the bundle when it gives up).
        engine::Log::Warning("bundle ", data->bundleName, " failed its checksum (try ", data->sentCount,
                             "); asking again");
        Guarded("bundle progress", data->callbackBundleProgress, 0.0f);
        // Equality makes this fire on one try only: with 5 tries allowed, the fifth failure
        // reports the missing bundle, and the sixth and later ones do not report it again.
        if (data->sentCount == crcTries) {
            // Out of checksum tries: the callers hear of the failure (a
            // sprite falls back to its placeholder) while the queue goes on
            // asking; a good copy later is delivered as any other.
            Guarded("bundle", data->callbackBundle, std::shared_ptr<engine::AssetBundle>());
        }
        RunTransferFailureAction();
        WWWRepeatRequestManager::Singleton().StartSendRequests();
        // Removes the cached copy of this version so that the next try does not start from the one
        // that failed.
        cache->ClearCachedVersion(data->bundleName, data->bundleVersionHash);
    } else {
        // Reached by stalls and by cache errors other than a checksum mismatch. A stall is left
        // out of this warning, because its result only reflects the forced end.
        if (state->result && !stalled) {
            engine::Log::Warning("bundle ", data->bundleName, " not loaded: ",
                                 engine::CacheErrorName(state->result->error));
        }
        Guarded("bundle progress", data->callbackBundleProgress, 0.0f);
        RunTransferFailureAction();
        TryCheckInternetConnection();
        StartResendLoopIfQueued();
        cache->ClearCachedVersion(data->bundleName, data->bundleVersionHash);
    }
    PrepareToDestroy();
}

engine::Task<void> WWWRequestManager::WWWRequest::LoadTexture() {
    auto self = shared_from_this();
    // Set before the send: the body is then not read as text, and KeepsOrder leaves the image out
    // of the ordered lane.
    baseData->isNotText = true;
    {
        auto pending = SendAndWaitRequest();
        co_await pending;
    }
    // 403 and 404 are final answers about the image, so they go to the handler together with the
    // transfer instead of being asked again.
    if (responseResult == ResponseResult::Success || responseResult == ResponseResult::HttpError404 ||
        responseResult == ResponseResult::HttpError403) {
        baseData->OnGetFBAvatar(webRequest);
    } else {
        // SendAndWaitRequest does not count sends, so the try is added here, before the hand-over
        // passes the record on.
        ++baseData->sentCount;
        RunTransferFailureAction();
        DisposeTransfer();
    }
    PrepareToDestroy();
}

engine::Task<void> WWWRequestManager::WWWRequest::LoadAssetBundleList() {
    auto self = shared_from_this();
    {
        auto pending = SendAndWaitRequest();
        co_await pending;
    }
    if (responseResult == ResponseResult::Success) {
        Guarded("list", baseData->callbackApiSuccess, responseJson);
        RunRelease();
    } else {
        RunTransferFailureAction();
        Guarded("list failure", baseData->callbackApiFailure, responseJson);
        DisposeTransfer();
        // A 404 shows that the host was reached, so there is no reason to check the connection.
        if (responseResult != ResponseResult::HttpError404) {
            TryCheckInternetConnection();
        }
    }
    PrepareToDestroy();
}

// The awaitable form of the list load. The outcome is returned rather than passed to the success
// or failure callback, while the hand-over and the release work as in LoadAssetBundleList.
engine::Task<engine::JSONNode> WWWRequestManager::WWWRequest::LoadAssetBundleListTask() {
    auto self = shared_from_this();
    {
        auto pending = SendAndWaitRequest();
        co_await pending;
    }
    if (responseResult != ResponseResult::Success) {
        RunTransferFailureAction();
        DisposeTransfer();
        if (responseResult != ResponseResult::HttpError404) {
            TryCheckInternetConnection();
        }
    } else {
        RunRelease();
    }
    // A failed load can still return JSON if some was parsed; otherwise the caller gets a null
    // node.
    engine::JSONNode result = responseJson.Exists() ? responseJson : engine::JSONNode(nullptr);
    PrepareToDestroy();
    co_return result;
}

// A failed status request is reported to its callback and not handed to the resend queue, so
// trying again is up to the caller.
engine::Task<void> WWWRequestManager::WWWRequest::LoadServerStatusData() {
    auto self = shared_from_this();
    {
        auto pending = SendAndWaitRequest();
        co_await pending;
    }
    if (responseResult == ResponseResult::Success) {
        Guarded("status", baseData->callbackApiSuccess, responseJson);
    } else {
        Guarded("status failure", baseData->callbackApiFailure, responseJson);
        DisposeTransfer();
    }
    PrepareToDestroy();
}

engine::Task<void> WWWRequestManager::WWWRequest::LoadServerStatusDataAsync(double timeout) {
    auto self = shared_from_this();
    // Must be set before the load starts, because StartTransfer copies it into the transfer's
    // options. A negative value becomes 0.
    transferTimeoutSeconds_ = timeout > 0 ? timeout : 0;
    {
        auto pending = LoadServerStatusData();
        co_await pending;
    }
}
