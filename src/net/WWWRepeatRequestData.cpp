/*
 * Copies a sent request into a record that can be sent again, and turns the class of the answer to
 * the resent copy into an outcome for that record. OnGetResponse picks a handler, which runs the
 * stored callback and then takes the record off the queue's wait list, returns it to the queue, or
 * leaves it waiting. The sync reactions also raise a flag on the shared queue. Handlers call
 * shared_from_this, so a record must be owned by a shared_ptr, as FromRequest makes it.
 */
#include "src/net/WWWRepeatRequestData.h"

#include <exception>

#include "engine/core/Log.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"

WWWRepeatRequestManager::RecordPtr WWWRepeatRequestManager::WWWRepeatRequestData::FromRequest(
    const WWWRequestManager::WWWRequestData& request) {
    auto record = std::make_shared<WWWRepeatRequestData>();
    record->createTime = request.createTime;
    record->fullUrl = request.fullUrl;
    record->url = request.url;
    record->urlValues = request.urlValues;
    record->requestId = request.requestId;
    record->postData = request.postData;
    record->callbackJsonSuccess = request.callbackApiSuccess;
    // From here on the record takes the request's "after repeat" callbacks and reactions, so a
    // resent copy can fail differently from the first send.
    record->callbackJsonWithErrorOrStatusFalse = request.callbackApiFailureAfterRepeat;
    record->callbackJsonWith2 = request.callbackResponse2;
    record->dontParseByLocalServer = request.dontParseByLocalServer;
    record->tagList = request.tagList;
    record->reactTo2 = request.reactTo2Repeat;
    record->reactToStatusFalse = request.reactToStatusFalseRepeat;
    record->reactToError = request.reactToErrorRepeat;
    record->reactToJsonError = request.reactToJsonErrorRepeat;
    record->reactToTrueRepeated = request.reactToRepeatedTrue;
    record->callbackApiFailureAfterRepeatTrue = request.callbackApiFailureAfterRepeatTrue;
    record->callbackFBAvatar = request.callbackFBAvatar;
    record->isTexture = request.isTexture;
    record->isBundle = request.isBundle;
    record->bundleName = request.bundleName;
    record->bundleCRC = request.bundleCRC;
    record->bundleVersion = request.bundleVersion;
    record->bundleVersionHash = request.bundleVersionHash;
    record->callbackBundleProgress = request.callbackBundleProgress;
    record->callbackBundle = request.callbackBundle;
    record->isNonGrouped = request.isNonGrouped;
    record->ignoreBatching = request.ignoreBatching;
    record->onlyReads = request.onlyReads;
    // The counts carry over, so the limit spans the whole life of the request: copied with
    // sentCount 1 and maxSentCount 5, it reaches HasReachedLimit after four more sends. A negative
    // maxSentCount means no limit.
    record->sentCount = request.sentCount;
    record->maxSentCount = request.maxSentCount;
    record->unreadableAnswers = request.unreadableAnswers;
    // A chat line counts as non-API even on the API address, which makes IsSingleIngroup true for
    // it.
    record->isNonApi = request.url != WWWRequestManager::URL_FOR_API ||
                       request.fullUrl.find("Coop/chat_send") != std::string::npos;
    record->ownerUid = WWWRequestManager::myUID;
    // Kept apart from fullUrl, which ChangeFullUrl clears and BuildBatchForm overwrites.
    record->firstUrl = request.fullUrl.empty() ? request.url : request.fullUrl;
    return record;
}

// One reason is enough. A form body is among them because a batch carries only each member's
// signed URL, so postData would be lost there.
bool WWWRepeatRequestManager::WWWRepeatRequestData::IsSingleIngroup() const {
    return isNonGrouped || ignoreBatching || isNonApi || postData.has_value();
}

// The default case touches no list, and the group relies on that: OnGetJSONResponseSuccess finds
// the record still waiting and puts it back in the queue.
void WWWRepeatRequestManager::WWWRepeatRequestData::OnGetResponse(const engine::JSONNode& answer,
                                                                  ResponseResult result) {
    switch (result) {
        case ResponseResult::Success:
            OnGetResponseSuccess(answer);
            break;
        case ResponseResult::ResponseStatusFalse:
            OnGetResponseStatusFalse(answer);
            break;
        case ResponseResult::ResponseHasError:
            OnGetResponseWithError(answer);
            break;
        case ResponseResult::Response2:
            OnGetResponse2();
            break;
        case ResponseResult::ResponseRepeat:
            OnGetResponseRepeated();
            break;
        default:
            // Unreadable: stays on the wait list and so returns to the queue.
            ++unreadableAnswers;
            break;
    }
}

void WWWRepeatRequestManager::WWWRepeatRequestData::HandleResponseJsonAndCallback(
    const engine::JSONNode& answer, const WWWRequestManager::JsonCallback& callback) {
    LocalServer::init();
    // The flag skips only the player update; the server time below is taken from the answer either
    // way. Both come before the callback, so it runs against the updated state.
    if (!dontParseByLocalServer && LocalServer::player) {
        LocalServer::player->dataUpdate(answer);
    }
    TimeManager::SyncServerTime(answer);
    if (!callback) {
        return;
    }
    // An exception must not leave here: the caller would skip RemoveFromWaitList, and the group
    // would then send a request that has already succeeded once more.
    try {
        callback(answer);
    } catch (const std::exception& e) {
        engine::Log::Error("resent request callback failed: ", e.what());
    } catch (...) {
        engine::Log::Error("resent request callback failed");
    }
}

void WWWRepeatRequestManager::WWWRepeatRequestData::OnGetResponseSuccess(const engine::JSONNode& answer) {
    // Holds the record through the callback and the removal, which may drop the other references
    // to it.
    auto self = shared_from_this();
    HandleResponseJsonAndCallback(answer, callbackJsonSuccess);
    WWWRepeatRequestManager::Singleton().RemoveFromWaitList(self);
}

namespace {

// Swallows exceptions so that ReactWithAction still reaches the removal after the callback; an
// empty action does nothing.
void CallGuarded(const WWWRequestManager::Action& action) {
    if (!action) {
        return;
    }
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error("resent request callback failed: ", e.what());
    } catch (...) {
        engine::Log::Error("resent request callback failed");
    }
}

}  // namespace

void WWWRepeatRequestManager::WWWRepeatRequestData::ReactToFailure(Reaction reaction, const engine::JSONNode& answer,
                                                                   bool statusFalse) {
    auto self = shared_from_this();
    auto& queue = WWWRepeatRequestManager::Singleton();
    switch (reaction) {
        case Reaction::SendJsonToCallback:
            if (statusFalse && WWWRequestManager::IsBeforeFarmOpen()) {
                // The cold start waits for this answer: the error window asks
                // for it again (its failure callback opens the window).
                queue.HoldForErrorWindow(self);
            }
            if (callbackJsonWithErrorOrStatusFalse) {
                try {
                    callbackJsonWithErrorOrStatusFalse(answer);
                } catch (...) {
                    engine::Log::Error("resent request failure callback failed");
                }
            }
            // Asked after the callback has run. A held record is not removed here, because the
            // error window still needs it.
            if (!queue.IsHeld(self)) {
                queue.RemoveFromWaitList(self);
            }
            break;
        case Reaction::Repeat:
            // The request id stays the same, so the next batch signs the member as another copy of
            // the same request.
            queue.ReturnRequestFromWaitListToQueueList(self);
            break;
        case Reaction::Sync:
        case Reaction::SyncByAnotherRequest:
            // The refused request is dropped, not retried; the flag asks for a reload of state
            // once the queue is done.
            queue.RemoveFromWaitList(self);
            queue.isStartSyncAfterSendAllRequests = true;
            break;
        case Reaction::NoReact:
            queue.RemoveFromWaitList(self);
            break;
    }
}

void WWWRepeatRequestManager::WWWRepeatRequestData::OnGetResponseStatusFalse(const engine::JSONNode& answer) {
    ReactToFailure(reactToStatusFalse, answer, true);
}

void WWWRepeatRequestManager::WWWRepeatRequestData::OnGetResponseWithError(const engine::JSONNode& answer) {
    ReactToFailure(reactToError, answer, false);
}

namespace {

// Counterpart of ReactToFailure for answers that carry no JSON to hand on, so the callback takes
// no argument.
void ReactWithAction(const WWWRepeatRequestManager::RecordPtr& self, WWWRequestManager::ReactionToResponse reaction,
                     const WWWRequestManager::Action& callback) {
    using Reaction = WWWRequestManager::ReactionToResponse;
    auto& queue = WWWRepeatRequestManager::Singleton();
    switch (reaction) {
        case Reaction::SendJsonToCallback:
            CallGuarded(callback);
            queue.RemoveFromWaitList(self);
            break;
        case Reaction::Repeat:
            // Unlike in ReactToFailure, the resend takes a new request id: this one has had its
            // answer, and the next send must go out as a new request.
            self->ChangeFullUrl();
            queue.ReturnRequestFromWaitListToQueueList(self);
            break;
        case Reaction::Sync:
        case Reaction::SyncByAnotherRequest:
            queue.RemoveFromWaitList(self);
            queue.isStartSyncAfterSendAllRequests = true;
            break;
        case Reaction::NoReact:
            queue.RemoveFromWaitList(self);
            break;
    }
}

}  // namespace

void WWWRepeatRequestManager::WWWRepeatRequestData::OnGetResponse2() {
    ReactWithAction(shared_from_this(), reactTo2, callbackJsonWith2);
}

void WWWRepeatRequestManager::WWWRepeatRequestData::OnGetResponseRepeated() {
    ReactWithAction(shared_from_this(), reactToTrueRepeated, callbackApiFailureAfterRepeatTrue);
}

// url and urlValues stay, since BuildBatchForm signs the next URL from them and the new id.
void WWWRepeatRequestManager::WWWRepeatRequestData::ChangeFullUrl() {
    fullUrl.clear();
    requestId = WWWRequestManager::NewRequestId();
}
