#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "src/net/WWWRequestManager.h"

// The resend queue: requests whose answer did not arrive (or asked for it)
// are copied here and sent again, up to five ordinary game requests at a time
// in one batch request to "over_http_batch.php", others alone. One sending
// loop runs at a time (a start while one runs joins it); it sends one group
// per interval while the client is online and ends when the queue and the
// wait list are both empty.
//
// The queue belongs to the player id it was filled under: a record admitted
// under one id is never sent while another id is signed in (it is dropped
// when the loop meets it), so a restart under another account does not replay
// the previous account's requests. One object per process, made on first use.
class WWWRepeatRequestManager {
public:
    class WWWRepeatRequestData;
    class WWWRepeatRequestDataGroup;
    using RecordPtr = std::shared_ptr<WWWRepeatRequestData>;
    using GroupPtr = std::shared_ptr<WWWRepeatRequestDataGroup>;

    static WWWRepeatRequestManager& Singleton();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int maxRequestsInGroup = 5;
        float waitForSendNextGroup = 2.0f;
    };
    static State state;

public:
    // Tunables (section "new_request_manager").
    static inline int& maxRequestsInGroup = state.maxRequestsInGroup;
    static inline float& waitForSendNextGroup = state.waitForSendNextGroup;

    std::vector<RecordPtr> queueListRequestData;
    std::vector<RecordPtr> requestDataWaitResponseList;
    std::vector<GroupPtr> activeRequestGroupList;
    bool isStartSyncAfterSendAllRequests = false;
    int queueCount = 0;
    int waitCount = 0;
    bool ignoreWaitForSendNextGroup = false;
    double lastSendTime = 0;

    // Admits a copy of the record unless it has reached its send limit.
    void AddRequestToList(const WWWRequestManager::WWWRequestData& request);
    // Starts the sending loop, or joins the one running; returns at once.
    void StartSendRequests();
    bool IsSendLoopRunning() const { return loopRunning_; }
    bool HasRepeatRequests() const;
    int CountOfActiveResponseByRequestId(double requestId) const;
    int CountOfActiveResponseByTag(const std::string& tag, double requestId) const;

    static void InitParams(const engine::JSONNode& section);
    // Cold start: the tunables return to 5 and 2 s; the queue is kept.
    static void ResetStaticParams();
    // Forgets every queued and waiting request and ends the loop (sign-out,
    // tests). The cold start does not call it.
    static void ClearAll();

    // Housekeeping of the groups and records.
    void SendNextGroup();
    // A group answered with nothing to try again: the next group goes now,
    // while the running loop keeps one group in flight at a time.
    void SendNextGroupAfterAnswer(bool anyMemberReturned);
    void MoveRequestFromQueueToWaitList(const RecordPtr& record);
    void RemoveFromWaitList(const RecordPtr& record);
    void ReturnRequestFromWaitListToQueueList(const RecordPtr& record);
    void AddRequestForSync(const RecordPtr& record);
    void RemoveGroup(const WWWRepeatRequestDataGroup* group);
    void CheckCounts();
    static int SortData(const RecordPtr& a, const RecordPtr& b);

    // Drops queued records admitted under another player id than the one
    // signed in now; returns how many were dropped.
    int DropRecordsOfOtherPlayers();

    // Refusals before the farm is open: the refused request is what the cold
    // start waits for, so it is kept aside (off the wait list, not resent)
    // until the error window asks for it again or gives up.
    void HoldForErrorWindow(const RecordPtr& record);
    bool HasHeldForErrorWindow() const { return !heldForErrorWindow_.empty(); }
    // A held refusal is what the failure naming this address reports (the
    // address the request was first sent under).
    bool IsHeldForErrorWindow(const std::string& failedUrl) const;
    bool IsHeld(const RecordPtr& record) const;
    // Puts the held records back into the queue and sends them without the
    // interval; returns them, so the caller can wait for their answers.
    std::vector<RecordPtr> AskHeldAgain();
    // The window asks for a restart: nothing will ask for them again.
    void DropHeld();
    // The record is queued or waiting for its answer.
    bool IsPending(const RecordPtr& record) const;
    const std::vector<RecordPtr>& heldForErrorWindow() const { return heldForErrorWindow_; }

    // The error window's retry rule for answers that never arrive intact:
    // once a game request has been answered unreadably (or cut off) by a
    // reachable server on its first send and every retry the rule allows, the
    // failure is handed to the error window instead of being resent silently.
    void CheckRetryRule(const RecordPtr& record);
    // Retries the rule allows: the game settings' "connection_retry_times";
    // before the settings are in (player id, check, the settings themselves)
    // the built-in kRetryTimesBeforeSettings, so those answers do not go on
    // being asked for in silence either.
    static int RetryRuleTimes();
    static constexpr int kRetryTimesBeforeSettings = 2;
    // The error window has given up on the record's unreadable answers: it is
    // not sent again.
    void DropGivenUp(const RecordPtr& record);

private:
    WWWRepeatRequestManager() = default;
    engine::Task<void> SendLoop(std::uint64_t generation);

    bool loopRunning_ = false;
    std::uint64_t loopGeneration_ = 0;
    std::vector<RecordPtr> heldForErrorWindow_;
};
