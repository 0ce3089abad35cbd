/*
 * Sends a group of queued requests again and settles its members by the answer. The members first
 * move to the wait list; then one request goes out, either a lone download or plain request, or a
 * batch form holding the members' signed URLs. Callbacks on that request bring the result back,
 * and the group then clears its list and leaves the queue's active groups. Two flags, answered_
 * and download_, let the closing callback tell a batch refused whole from one already dealt with.
 */
#include "src/net/WWWRepeatRequestDataGroup.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "src/net/WWWRepeatRequestData.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestData.h"

void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::AddRequest(const RecordPtr& record) {
    dataList.push_back(record);
}

void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::SendGroupRequest() {
    auto& queue = WWWRepeatRequestManager::Singleton();
    // Must come before the send: the answer handlers look for members on the wait list, and an
    // answer arriving during the call would not find them there.
    for (const auto& record : dataList) {
        queue.MoveRequestFromQueueToWaitList(record);
    }
    CreateAndSendRepeatRequest();
}

// The index ties a member to its answer: three members become list[0], list[1] and list[2], and
// OnGetJSONResponseSuccess reads results[i] for the same i. The order of dataList must therefore
// not change while the batch is in flight.
engine::HttpForm WWWRepeatRequestManager::WWWRepeatRequestDataGroup::BuildBatchForm() {
    engine::HttpForm form;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        auto& member = *dataList[i];
        // Signed anew for every send: the member's own request id and hash.
        member.fullUrl = WWWRequestManager::WrapAndGetUrl(member.url, member.requestId, member.urlValues);
        form.AddField("list[" + std::to_string(i) + "]", engine::Url::Encode(member.fullUrl));
        // Counted when the form is built, so a send whose answer is lost counts towards the limit
        // too.
        ++member.sentCount;
    }
    return form;
}

void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::CreateAndSendRepeatRequest() {
    using Reaction = WWWRequestManager::ReactionToResponse;
    auto self = shared_from_this();
    auto& manager = WWWRequestManager::Singleton();
    auto record = WWWRequestManager::WWWRequestData::Create();
    // Weak, because the callback below is stored in this same record; a strong pointer would make
    // the record own itself and never be freed. The group is captured strongly, which keeps it
    // alive until the record goes.
    std::weak_ptr<WWWRequestManager::WWWRequestData> sent = record;
    record->callbackAddToRepeatRequestManager = [self, sent] {
        const auto live = sent.lock();
        // A positive count on the sent record means that something came back but could not be
        // read. With no such count, or with the record gone, the members return to the queue
        // without an unreadable answer against them.
        self->OnGetResponseFailure(live && live->unreadableAnswers > 0);
    };
    record->callbackRemoveFromRepeatRequestManager = [self] { self->OnGetResponseSuccess(); };

    if (isNonApi && dataList.size() == 1) {
        const RecordPtr member = dataList.front();
        record->fullUrl = member->fullUrl;
        // Copied before the member's own count is raised in the branches below, so the sent record
        // starts from the earlier sends only.
        record->sentCount = member->sentCount;
        record->maxSentCount = member->maxSentCount;
        if (member->isTexture) {
            // A download yields no JSON answer and never sets answered_. This flag keeps
            // OnGetResponseSuccess from taking that for a refusal and starting a sync.
            download_ = true;
            record->callbackFBAvatar = member->callbackFBAvatar;
            record->isTexture = true;
            record->isNotText = true;
            ++member->sentCount;
            manager.LoadTextureByData(record);
            return;
        }
        if (member->isBundle) {
            download_ = true;
            record->bundleVersion = member->bundleVersion;
            record->bundleName = member->bundleName;
            record->bundleCRC = member->bundleCRC;
            record->bundleVersionHash = member->bundleVersionHash;
            record->callbackBundle = member->callbackBundle;
            record->callbackBundleProgress = member->callbackBundleProgress;
            record->isBundle = true;
            ++member->sentCount;
            manager.LoadAssetBundleByData(record);
            return;
        }
        record->url = member->url;
        record->urlValues = member->urlValues;
        record->postData = member->postData;
        record->requestId = member->requestId;
        record->onlyReads = member->onlyReads;
        std::weak_ptr<WWWRepeatRequestDataGroup> weak = self;
        auto success = member->callbackJsonSuccess;
        // Calls the member's callback directly and leaves the wait list alone; the member is taken
        // off it in the group's OnGetResponseSuccess. The callback still runs if the group is
        // already gone.
        record->callbackApiSuccess = [weak, success](const engine::JSONNode& answer) {
            if (auto group = weak.lock()) {
                group->answered_ = true;
            }
            if (success) {
                success(answer);
            }
        };
        // Sent alone it is still a resent copy: "already carried out" takes
        // the member's own reaction, as in a batch.
        record->reactToRepeatedTrue = WWWRequestManager::ReactionToResponse::SendJsonToCallback;
        record->callbackApiFailureAfterRepeatTrue = [weak, member] {
            if (auto group = weak.lock()) {
                group->answered_ = true;
            }
            member->OnGetResponseRepeated();
        };
        // A refusal takes the member's own reaction too, as in a batch: a
        // request with a failure path of its own (a chat line) ends there
        // rather than in the re-synchronisation of a group refused whole.
        record->reactToStatusFalse = Reaction::SendJsonToCallback;
        record->reactToError = Reaction::SendJsonToCallback;
        record->callbackApiFailure = [weak, member](const engine::JSONNode& answer) {
            // Without a JSON object there is no refusal to classify, so answered_ stays false and
            // the member is left to the group's own callbacks.
            if (!answer.IsObject()) {
                return;
            }
            if (auto group = weak.lock()) {
                group->answered_ = true;
            }
            // Only a refusal comes here: whatever is not "status" false is an error.
            const bool statusFalse =
                Classify(answer) == WWWRequestManager::ResponseResult::ResponseStatusFalse;
            member->OnGetResponse(answer, statusFalse ? WWWRequestManager::ResponseResult::ResponseStatusFalse
                                                      : WWWRequestManager::ResponseResult::ResponseHasError);
        };
        ++member->sentCount;
        manager.CreateRequestAPIByData(record, true, false);
        return;
    }

    const std::string& uid = WWWRequestManager::myUID;
    // Rebuilt when the player changes: values holding uid "7" are replaced once myUID is "8". The
    // size is tested first so that element 1 is not read from a shorter list.
    if (manager.defaultRepeatRequestURLValues.size() != 2 || manager.defaultRepeatRequestURLValues[1] != uid) {
        manager.defaultRepeatRequestURLValues = {"uid", uid};
    }
    record->url = WWWRequestManager::URL_FOR_API_REPEAT;
    record->urlValues = manager.defaultRepeatRequestURLValues;
    // The batch has an id of its own; the members keep theirs inside their signed URLs.
    record->requestId = WWWRequestManager::NewRequestId();
    record->fullUrl = WWWRequestManager::WrapAndGetUrl(record->url, record->requestId, record->urlValues);
    record->postData = BuildBatchForm();
    // A batch of loads alone changes nothing; one state change in it keeps it in order.
    record->onlyReads = std::all_of(dataList.begin(), dataList.end(),
                                    [](const RecordPtr& member) { return member->onlyReads; });
    // Routes a "\n2" for the whole batch to OnGetResponse2, where each member applies its own
    // reactTo2.
    record->reactTo2 = Reaction::SendJsonToCallback;
    record->reactToJsonError = Reaction::Repeat;
    record->callbackApiSuccess = [self](const engine::JSONNode& answer) { self->OnGetJSONResponseSuccess(answer); };
    record->callbackResponse2 = [self] { self->OnGetResponse2(); };
    manager.CreateRequestAPIByData(record, true, false);
}

// The "\n2" mark is looked for in the raw text, before parsing, because it is not a JSON object
// and would otherwise end as ResponseJsonError.
std::pair<engine::JSONNode, WWWRequestManager::ResponseResult>
WWWRepeatRequestManager::WWWRepeatRequestDataGroup::AnalyzeJson(const std::string& text) {
    using Result = WWWRequestManager::ResponseResult;
    if (text.size() >= 2 && text[0] == '\n' && text[1] == '2') {
        return {engine::JSONNode(), Result::Response2};
    }
    engine::JSONNode json = engine::JSONNode::Parse(text);
    if (!json.IsObject()) {
        return {engine::JSONNode(), Result::ResponseJsonError};
    }
    return {json, Classify(json)};
}

// The order of the tests decides mixed answers: "status" false wins over "error", and "error" wins
// over "request_repeated". The last counts only as the number 1, so the string "1" reads as a
// success, as does an object with none of the three keys.
WWWRequestManager::ResponseResult
WWWRepeatRequestManager::WWWRepeatRequestDataGroup::Classify(const engine::JSONNode& json) {
    using Result = WWWRequestManager::ResponseResult;
    if (json.HasKey("status") && WWWRequestManager::WWWRequest::StatusReadsFalse(json["status"])) {
        return Result::ResponseStatusFalse;
    }
    if (json.HasKey("error")) {
        return Result::ResponseHasError;
    }
    const engine::JSONNode repeated = json["request_repeated"];
    if (repeated.IsNumber() && repeated.AsDouble() == 1.0) {
        return Result::ResponseRepeat;
    }
    return Result::Success;
}

void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::OnGetJSONResponseSuccess(const engine::JSONNode& answer) {
    auto self = shared_from_this();
    answered_ = true;
    const engine::JSONNode results = answer["results"];
    // Without a results array no member can be matched to an answer, so all of them go back to the
    // queue with an unreadable answer counted.
    if (!answer.IsObject() || !results.IsArray()) {
        OnGetResponseFailure(true);
        return;
    }
    // A copy, so the loops stay valid if a member's reaction leads to dataList being cleared.
    const auto members = dataList;
    // With three members and two results the third gets no call, stays on the wait list and is
    // returned below; surplus results are ignored.
    for (std::size_t i = 0; i < members.size() && i < results.Count(); ++i) {
        // Guarded one by one, so a member that throws does not cost the later ones their answers.
        try {
            const auto [json, result] = AnalyzeJson(results[i].Value());
            members[i]->OnGetResponse(json, result);
        } catch (const std::exception& e) {
            engine::Log::Error("resent member ", i, " not handled: ", e.what());
        } catch (...) {
            engine::Log::Error("resent member ", i, " not handled");
        }
    }
    auto& queue = WWWRepeatRequestManager::Singleton();
    bool anyReturned = false;
    for (const auto& member : members) {
        // Whoever still waits was not settled. If three members get a success, an unreadable text
        // and a Repeat reaction, the first is gone, the second is returned here, and the third is
        // found in the queue by the next test; anyReturned ends true.
        if (std::find(queue.requestDataWaitResponseList.begin(), queue.requestDataWaitResponseList.end(), member) !=
            queue.requestDataWaitResponseList.end()) {
            queue.ReturnRequestFromWaitListToQueueList(member);
            anyReturned = true;
        }
        // A member signed again (a lost answer, "\n2") is a retry as well.
        if (std::find(queue.queueListRequestData.begin(), queue.queueListRequestData.end(), member) !=
            queue.queueListRequestData.end()) {
            anyReturned = true;
        }
    }
    // The finished group leaves the active list before the queue is asked for the next one.
    RemoveGroupFromActiveList();
    queue.SendNextGroupAfterAnswer(anyReturned);
}

void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::OnGetResponse2() {
    auto self = shared_from_this();
    answered_ = true;
    const auto members = dataList;
    for (const auto& member : members) {
        member->OnGetResponse2();
    }
    RemoveGroupFromActiveList();
}

// Members keep their request ids, so the server can recognise a request it had carried out before
// the answer was lost.
void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::OnGetResponseFailure(bool unreadable) {
    auto self = shared_from_this();
    auto& queue = WWWRepeatRequestManager::Singleton();
    const auto members = dataList;
    for (const auto& member : members) {
        if (unreadable) {
            ++member->unreadableAnswers;
        }
        queue.ReturnRequestFromWaitListToQueueList(member);
    }
    RemoveGroupFromActiveList();
}

void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::OnGetResponseSuccess() {
    auto self = shared_from_this();
    auto& queue = WWWRepeatRequestManager::Singleton();
    // After a handled batch dataList is already empty, so nothing happens here. A batch refused
    // whole still has its members and answered_ false, which starts the sync; a lone member whose
    // answer arrived has answered_ true.
    if (!dataList.empty() && !answered_ && !download_) {
        // The server refused the resent requests as a whole: they are gone,
        // so the client reloads its state once the queue is done.
        queue.isStartSyncAfterSendAllRequests = true;
    }
    const auto members = dataList;
    for (const auto& member : members) {
        queue.RemoveFromWaitList(member);
    }
    RemoveGroupFromActiveList();
}

// Clearing the list turns a later callback on this group into a no-op. RemoveGroup may drop the
// queue's reference, so callers hold self across this call.
void WWWRepeatRequestManager::WWWRepeatRequestDataGroup::RemoveGroupFromActiveList() {
    dataList.clear();
    WWWRepeatRequestManager::Singleton().RemoveGroup(this);
}
