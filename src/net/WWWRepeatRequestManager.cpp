/*
 * Holds requests that need another send and resends them in creation order from a single
 * coroutine. A record starts in the queue, moves to the wait list while its group is out, and then
 * leaves, returns to the queue, or is set aside for the error window. StartSendRequests runs
 * SendLoop, which paces SendNextGroup by the interval; SendNextGroupAfterAnswer may send between
 * two wake-ups. The lists are shared by these paths, so a record is taken out of one list as it
 * enters another, and queueCount and waitCount are refreshed after the change. ClearAll ends a
 * sleeping loop by raising the generation number.
 */
#include "src/net/WWWRepeatRequestManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRepeatRequestData.h"
#include "src/net/WWWRepeatRequestDataGroup.h"
#include "src/net/WWWRequestData.h"
#include "src/services/JSONUtilities.h"

WWWRepeatRequestManager::State WWWRepeatRequestManager::state;

namespace {

// For records this compares the shared pointers, not the contents: two copies of the same request
// count as two different items. For tags it compares the strings.
template <typename List, typename Ptr>
bool Contains(const List& list, const Ptr& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

WWWRepeatRequestManager& WWWRepeatRequestManager::Singleton() {
    static WWWRepeatRequestManager manager;
    return manager;
}

void WWWRepeatRequestManager::AddRequestToList(const WWWRequestManager::WWWRequestData& request) {
    // A request at its limit adds no record. Admission does not start the loop either; the caller
    // follows up with StartSendRequests.
    if (!request.IsUnderSendLimit()) {
        CheckCounts();
        return;
    }
    queueListRequestData.push_back(WWWRepeatRequestData::FromRequest(request));
    CheckCounts();
}

void WWWRepeatRequestManager::StartSendRequests() {
    if (loopRunning_) {
        // One loop paces the queue; a second would send a group at every wake-up too.
        return;
    }
    loopRunning_ = true;
    SendLoop(loopGeneration_);
}

// Each pass waits, checks that it still belongs to the current generation, drops foreign records
// and sends at most one group. A filled wait list keeps the loop alive with an empty queue,
// because those records may come back.
engine::Task<void> WWWRepeatRequestManager::SendLoop(std::uint64_t generation) {
    // The first group is not sent at once: the loop begins with its wait.
    while (!queueListRequestData.empty() || !requestDataWaitResponseList.empty()) {
        // The flag buys one pass without a wait and is cleared as it is used, so the pass after it
        // is paced again.
        if (ignoreWaitForSendNextGroup) {
            ignoreWaitForSendNextGroup = false;
        } else {
            const double interval = waitForSendNextGroup;
            // With an interval of 2 and a last send at 100, a pass at 100.5 waits 1.5. At 103 the
            // result is -1, and with a clock set back to 95 it is 7; both fall back to the full 2.
            double wait = lastSendTime + interval - TimeManager::currentTime();
            if (wait <= 0 || wait > interval) {
                wait = interval;
            }
            // Intervals of a minute or more are waited in full as well.
            co_await engine::WaitForSecondsRealtime(wait);
        }
        // ClearAll ran during the wait. This loop leaves without touching loopRunning_, which may
        // by now belong to a newer loop.
        if (generation != loopGeneration_) {
            co_return;
        }
        DropRecordsOfOtherPlayers();
        const bool online = CheckInternetManager::hasInternet ||
                            (CheckInternetManager::isPingSuccess && CheckInternetManager::isWaitEndSendRepeatRequests);
        // Without a signed-in id nobody can tell whose the owned records are, so a single owned
        // record holds back the whole queue, unowned records included. Sending around it would
        // break the order.
        const bool heldForPlayerId = WWWRequestManager::myUID.empty() &&
                                     std::any_of(queueListRequestData.begin(), queueListRequestData.end(),
                                                 [](const RecordPtr& r) { return !r->ownerUid.empty(); });
        // One group in flight at a time keeps the server's order that of the queue.
        if (online && requestDataWaitResponseList.empty() && !heldForPlayerId) {
            SendNextGroup();
        }
    }
    // A flag left over from the last group would let the next loop skip its opening wait.
    ignoreWaitForSendNextGroup = false;
    loopRunning_ = false;
    // loopRunning_ is already false and the flag is cleared before the call, so a synchronization
    // that queues new requests can start a fresh loop and set the flag again.
    if (isStartSyncAfterSendAllRequests) {
        isStartSyncAfterSendAllRequests = false;
        WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
    }
}

bool WWWRepeatRequestManager::HasRepeatRequests() const {
    return !queueListRequestData.empty() || !requestDataWaitResponseList.empty();
}

// Counts game requests older than the given id that are still unanswered. With 1005 given and
// 1003, 1005 and 1007 pending, the result is 1. Ids of 1 or less are not counted, nor are records
// held for the error window.
int WWWRepeatRequestManager::CountOfActiveResponseByRequestId(double requestId) const {
    int count = 0;
    for (const auto* list : {&queueListRequestData, &requestDataWaitResponseList}) {
        for (const auto& record : *list) {
            if (!record->isTexture && !record->isBundle && record->requestId > 1 && record->requestId < requestId) {
                ++count;
            }
        }
    }
    return count;
}

int WWWRepeatRequestManager::CountOfActiveResponseByTag(const std::string& tag, double requestId) const {
    int count = 0;
    for (const auto* list : {&queueListRequestData, &requestDataWaitResponseList}) {
        for (const auto& record : *list) {
            if (!record->tagList || !Contains(*record->tagList, tag)) {
                continue;
            }
            // A requestId below 1 asks for every record with the tag; otherwise the record must
            // have a real id strictly below the given one.
            if (requestId < 1 || (record->requestId > 1 && record->requestId < requestId)) {
                ++count;
            }
        }
    }
    return count;
}

void WWWRepeatRequestManager::InitParams(const engine::JSONNode& section) {
    // A missing key reads as 0 and fails the test below, so the current group size stays.
    const int inGroup = JSONUtilities::GetIntFromJson(section, "repeat_request_in_group", 0);
    if (inGroup > 0) {
        maxRequestsInGroup = inGroup;
    }
    if (section.HasKey("repeat_request_send_interval")) {
        const float interval = JSONUtilities::GetFloatFromJson(section, "repeat_request_send_interval", 0.0f);
        // An interval of exactly 0.5 or less is ignored and the former value stays, which keeps
        // the loop from spinning on a tiny wait.
        if (interval > 0.5f) {
            waitForSendNextGroup = interval;
        }
    }
}

// Assigns into the existing object, so the public references bound to its members stay valid and
// read the defaults.
void WWWRepeatRequestManager::ResetStaticParams() { state = State{}; }

// Lowering loopRunning_ and raising the generation belong together: a new loop can start at once,
// while the old one, still asleep, finds its number outdated and ends.
void WWWRepeatRequestManager::ClearAll() {
    auto& manager = Singleton();
    manager.queueListRequestData.clear();
    manager.requestDataWaitResponseList.clear();
    manager.activeRequestGroupList.clear();
    manager.isStartSyncAfterSendAllRequests = false;
    manager.ignoreWaitForSendNextGroup = false;
    manager.lastSendTime = 0;
    manager.loopRunning_ = false;
    manager.heldForErrorWindow_.clear();
    ++manager.loopGeneration_;
    manager.CheckCounts();
}

// Builds one group from the front of the queue. It tests neither connectivity nor the wait list;
// the callers do that before calling. Records are not taken off the queue here but through
// MoveRequestFromQueueToWaitList.
void WWWRepeatRequestManager::SendNextGroup() {
    if (queueListRequestData.empty()) {
        return;
    }
    // Returned records are appended at the back, so the order is restored here. The stable sort
    // keeps records with equal createTime in their queue order.
    std::stable_sort(queueListRequestData.begin(), queueListRequestData.end(),
                     [](const RecordPtr& a, const RecordPtr& b) { return SortData(a, b) < 0; });
    auto group = std::make_shared<WWWRepeatRequestDataGroup>();
    const int limit = std::max(1, maxRequestsInGroup);
    for (std::size_t i = 0; i < queueListRequestData.size(); ++i) {
        const RecordPtr& record = queueListRequestData[i];
        // A record that must travel alone is sent alone from the front and closes the group when
        // found further back. For A, B, S, C with S single, the groups are A and B, then S, then
        // C, so nothing overtakes S.
        if (record->IsSingleIngroup()) {
            if (i == 0) {
                group->AddRequest(record);
                group->isNonApi = record->isNonApi || record->ignoreBatching || record->postData.has_value();
                // The bundle itself is still in the queue here, so a size above 1 means others are
                // waiting behind it. They get a pass without the interval.
                if (record->isBundle && queueListRequestData.size() > 1) {
                    ignoreWaitForSendNextGroup = true;
                }
            }
            break;
        }
        group->AddRequest(record);
        if (static_cast<int>(group->dataList.size()) >= limit) {
            break;
        }
    }
    // The group is listed before it is sent, so RemoveGroup finds it even if it finishes within
    // the call.
    activeRequestGroupList.push_back(group);
    lastSendTime = TimeManager::currentTime();
    group->SendGroupRequest();
}

// Takes effect only when no group is listed as active and the wait list is empty, so the answered
// group has to be out of both before this call.
void WWWRepeatRequestManager::SendNextGroupAfterAnswer(bool anyMemberReturned) {
    const bool online = CheckInternetManager::hasInternet ||
                        (CheckInternetManager::isPingSuccess && CheckInternetManager::isWaitEndSendRepeatRequests);
    // A returned member waits for the loop's next wake-up: a retry always
    // has its interval, a new request need not wait for one.
    if (anyMemberReturned || !loopRunning_ || !online || !requestDataWaitResponseList.empty() ||
        queueListRequestData.empty() || !activeRequestGroupList.empty()) {
        return;
    }
    if (WWWRequestManager::myUID.empty() &&
        std::any_of(queueListRequestData.begin(), queueListRequestData.end(),
                    [](const RecordPtr& r) { return !r->ownerUid.empty(); })) {
        return;
    }
    SendNextGroup();
}

void WWWRepeatRequestManager::MoveRequestFromQueueToWaitList(const RecordPtr& record) {
    std::erase(queueListRequestData, record);
    // The test keeps a record from standing in the wait list twice when it is moved again.
    if (!Contains(requestDataWaitResponseList, record)) {
        requestDataWaitResponseList.push_back(record);
    }
    CheckCounts();
}

void WWWRepeatRequestManager::RemoveFromWaitList(const RecordPtr& record) {
    std::erase(requestDataWaitResponseList, record);
    CheckCounts();
}

void WWWRepeatRequestManager::ReturnRequestFromWaitListToQueueList(const RecordPtr& record) {
    std::erase(requestDataWaitResponseList, record);
    if (!Contains(queueListRequestData, record)) {
        if (!record->HasReachedLimit()) {
            queueListRequestData.push_back(record);
            // Runs after the push because the rule may take the record out again; in the other
            // order a record given up on would end up back in the queue.
            CheckRetryRule(record);
        } else if (!record->isBundle && !record->isTexture) {
            // A game action given up after its last try: the server may not
            // have it, so the client reloads its state once the queue is done.
            engine::Log::Warning("a queued request reached its send limit and was dropped");
            isStartSyncAfterSendAllRequests = true;
        }
    }
    CheckCounts();
}

void WWWRepeatRequestManager::HoldForErrorWindow(const RecordPtr& record) {
    if (!record) {
        return;
    }
    // Out of both lists, the record no longer keeps the loop running and is not picked for a
    // group.
    std::erase(requestDataWaitResponseList, record);
    std::erase(queueListRequestData, record);
    if (!Contains(heldForErrorWindow_, record)) {
        heldForErrorWindow_.push_back(record);
    }
    CheckCounts();
}

bool WWWRepeatRequestManager::IsHeld(const RecordPtr& record) const { return Contains(heldForErrorWindow_, record); }

bool WWWRepeatRequestManager::IsHeldForErrorWindow(const std::string& failedUrl) const {
    // An empty address would otherwise match a held record whose own address is empty.
    if (failedUrl.empty()) {
        return false;
    }
    return std::any_of(heldForErrorWindow_.begin(), heldForErrorWindow_.end(), [&failedUrl](const RecordPtr& r) {
        return r->firstUrl == failedUrl || r->fullUrl == failedUrl;
    });
}

std::vector<WWWRepeatRequestManager::RecordPtr> WWWRepeatRequestManager::AskHeldAgain() {
    // The list is emptied before the records are queued again, so IsHeld is already false for them
    // when the loop starts.
    std::vector<RecordPtr> held = std::move(heldForErrorWindow_);
    heldForErrorWindow_.clear();
    for (const RecordPtr& record : held) {
        if (!Contains(queueListRequestData, record)) {
            queueListRequestData.push_back(record);
        }
    }
    CheckCounts();
    if (!held.empty()) {
        // The error window has already waited its retry interval.
        ignoreWaitForSendNextGroup = true;
        StartSendRequests();
    }
    return held;
}

void WWWRepeatRequestManager::DropHeld() {
    if (!heldForErrorWindow_.empty()) {
        engine::Log::Info("dropped ", heldForErrorWindow_.size(), " refused requests: the game asks for a restart");
    }
    heldForErrorWindow_.clear();
}

bool WWWRepeatRequestManager::IsPending(const RecordPtr& record) const {
    return Contains(queueListRequestData, record) || Contains(requestDataWaitResponseList, record);
}

int WWWRepeatRequestManager::RetryRuleTimes() {
    if (MainManager::isConfigInstalled && MainManager::settings) {
        return MainManager::settings->connection_retry_times;
    }
    return kRetryTimesBeforeSettings;
}

void WWWRepeatRequestManager::CheckRetryRule(const RecordPtr& record) {
    if (!record || record->isBundle || record->isTexture) {
        return;
    }
    // The first send and every retry the rule allows came back unusable.
    if (record->unreadableAnswers <= RetryRuleTimes()) {
        return;
    }
    // A server out of reach is the connectivity check's to show.
    if (!CheckInternetManager::hasInternet) {
        return;
    }
    engine::Log::Warning("a request was answered unreadably ", record->unreadableAnswers,
                         " times; the error window takes over");
    // The window owns the failure from here: it reloads the player's state or
    // asks for a restart, so the request is not sent again behind it.
    DropGivenUp(record);
    WWWRequestManager::Singleton().StartSynchronize(record->fullUrl.empty() ? record->url : record->fullUrl,
                                                    std::nullopt);
}

void WWWRepeatRequestManager::DropGivenUp(const RecordPtr& record) {
    std::erase(queueListRequestData, record);
    std::erase(requestDataWaitResponseList, record);
    std::erase(heldForErrorWindow_, record);
    CheckCounts();
}

// Queues a record without testing its send limit and without starting the loop; a record already
// queued is not added twice.
void WWWRepeatRequestManager::AddRequestForSync(const RecordPtr& record) {
    if (!Contains(queueListRequestData, record)) {
        queueListRequestData.push_back(record);
    }
    CheckCounts();
}

void WWWRepeatRequestManager::RemoveGroup(const WWWRepeatRequestDataGroup* group) {
    // This may release the last reference to the group, so a caller inside the group needs its own
    // reference to go on using it.
    std::erase_if(activeRequestGroupList, [group](const GroupPtr& g) { return g.get() == group; });
    CheckCounts();
}

void WWWRepeatRequestManager::CheckCounts() {
    queueCount = static_cast<int>(queueListRequestData.size());
    waitCount = static_cast<int>(requestDataWaitResponseList.size());
}

int WWWRepeatRequestManager::SortData(const RecordPtr& a, const RecordPtr& b) {
    if (a->createTime < b->createTime) {
        return -1;
    }
    return a->createTime > b->createTime ? 1 : 0;
}

int WWWRepeatRequestManager::DropRecordsOfOtherPlayers() {
    const std::string& uid = WWWRequestManager::myUID;
    if (uid.empty()) {
        return 0;
    }
    const auto before = queueListRequestData.size();
    // Records without an owner stay for whichever player is signed in. The wait list is left
    // alone, since those requests are already out.
    std::erase_if(queueListRequestData, [&uid](const RecordPtr& r) { return !r->ownerUid.empty() && r->ownerUid != uid; });
    const int dropped = static_cast<int>(before - queueListRequestData.size());
    if (dropped > 0) {
        engine::Log::Info("dropped ", dropped, " queued requests of another player");
        CheckCounts();
    }
    return dropped;
}
