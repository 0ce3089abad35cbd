#include "src/net/WWWRequestData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRepeatRequestData.h"
#include "src/net/WWWRepeatRequestManager.h"

WWWRequestManager::WWWRequestData::WWWRequestData()
    : createTime(TimeManager::currentTime()), maxSentCount(WWWRequestManager::sentRequestMaxCountDefault) {}

void WWWRequestManager::WWWRequestData::AddTag(const std::string& tag) {
    if (!tagList) {
        tagList = std::make_shared<std::vector<std::string>>();
    }
    if (std::find(tagList->begin(), tagList->end(), tag) == tagList->end()) {
        tagList->push_back(tag);
    }
}

bool WWWRequestManager::WWWRequestData::HasTag(const std::string& tag) const {
    return tagList && std::find(tagList->begin(), tagList->end(), tag) != tagList->end();
}

bool WWWRequestManager::WWWRequestData::IsUnderSendLimit() const {
    return maxSentCount < 0 || sentCount < maxSentCount;
}

void WWWRequestManager::WWWRequestData::AddRequestDataToRepeatRequestManager() {
    WWWRepeatRequestManager::Singleton().AddRequestToList(*this);
}

WWWRequestManager::Action WWWRequestManager::WWWRequestData::MakeAddToRepeatAction() {
    std::weak_ptr<WWWRequestData> weak = weak_from_this();
    return [weak] {
        if (auto data = weak.lock()) {
            data->AddRequestDataToRepeatRequestManager();
        }
    };
}

namespace {

// The refusal as the server worded it: the error window names a refusal as
// the server's, not as a lost connection, and its log keeps the words.
std::string RefusalText(const engine::JSONNode& answer) {
    return answer.Exists() && !answer.IsNull() ? answer.ToString() : std::string("{\"status\":false}");
}

}  // namespace

void WWWRequestManager::WWWRequestData::HandleResponseStatusFalse(const engine::JSONNode& answer) {
    const std::string refusal = RefusalText(answer);
    auto& manager = WWWRequestManager::Singleton();
    auto& queue = WWWRepeatRequestManager::Singleton();
    if (WWWRequestManager::IsBeforeFarmOpen() && IsUnderSendLimit()) {
        // The cold start cannot go on without this answer: the error window
        // asks for it again under the retry rule, then offers a restart.
        queue.HoldForErrorWindow(WWWRepeatRequestManager::WWWRepeatRequestData::FromRequest(*this));
        manager.StartSynchronize(fullUrl, refusal);
        return;
    }
    if (queue.HasRepeatRequests() || manager.CountOfActiveWaitResponse() > 0) {
        // Turned down while others were still out: it may have come too
        // early, so it goes again behind them under the same id. A server
        // that remembers ids answers that copy "already executed", which here
        // only means its refusal stands: nothing was done, so the copy's
        // repeat-true action (the effect mirrored as if carried out) must not
        // run, and the client reads the server's state back instead.
        if (!IsUnderSendLimit()) {
            manager.StartSynchronize(fullUrl, refusal);
            return;
        }
        auto copy = WWWRepeatRequestManager::WWWRepeatRequestData::FromRequest(*this);
        copy->reactToTrueRepeated = WWWRequestManager::ReactionToResponse::SendJsonToCallback;
        copy->callbackApiFailureAfterRepeatTrue = [url = fullUrl, refusal] {
            WWWRequestManager::Singleton().StartSynchronize(url, refusal);
        };
        queue.AddRequestForSync(copy);
        queue.StartSendRequests();
        return;
    }
    manager.StartSynchronize(fullUrl, refusal);
}

void WWWRequestManager::WWWRequestData::HandleResponseStatusFalseForRepeat(const engine::JSONNode& answer) {
    WWWRequestManager::Singleton().StartSynchronize(fullUrl, RefusalText(answer));
}

WWWRequestManager::JsonCallback WWWRequestManager::WWWRequestData::MakeHandleResponseStatusFalse() {
    std::weak_ptr<WWWRequestData> weak = weak_from_this();
    return [weak](const engine::JSONNode& answer) {
        if (auto data = weak.lock()) {
            data->HandleResponseStatusFalse(answer);
        }
    };
}

WWWRequestManager::JsonCallback WWWRequestManager::WWWRequestData::MakeHandleResponseStatusFalseForRepeat() {
    std::weak_ptr<WWWRequestData> weak = weak_from_this();
    // The queued copy outlives this record, so the handler keeps what it needs.
    std::string url = fullUrl;
    return [weak, url](const engine::JSONNode& answer) {
        if (auto data = weak.lock()) {
            data->HandleResponseStatusFalseForRepeat(answer);
        } else {
            WWWRequestManager::Singleton().StartSynchronize(url, RefusalText(answer));
        }
    };
}

void WWWRequestManager::WWWRequestData::OnGetFBAvatar(std::shared_ptr<engine::HttpRequest> transfer) {
    if (callbackFBAvatar) {
        callbackFBAvatar(std::move(transfer));
    }
    if (callbackRemoveFromRepeatRequestManager) {
        callbackRemoveFromRepeatRequestManager();
    }
}
