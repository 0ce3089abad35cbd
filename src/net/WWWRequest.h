#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/CancellationSource.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "src/net/WWWRequestManager.h"

namespace engine {
class HttpRequest;
}

// One request in flight: carries one record through a single transfer, waits
// for the answer frame by frame with a time-out, sorts the outcome into an
// answer class and applies the record's reaction. Held by the manager's
// listActiveRequests from CreateRequest until PrepareToDestroy; each routine
// keeps its own reference while it runs.
class WWWRequestManager::WWWRequest : public std::enable_shared_from_this<WWWRequestManager::WWWRequest> {
public:
    explicit WWWRequest(DataPtr data);

    DataPtr baseData;
    std::shared_ptr<engine::HttpRequest> webRequest;
    engine::JSONNode responseJson;
    ResponseResult responseResult = ResponseResult::WaitResponse;
    bool needForceStop = false;
    bool isNeedPingGameServer = false;
    int checkPingFailedCount = 0;
    std::optional<engine::CancellationSource> cancellationTokenSource;
    // The answer text as received (empty for non-text transfers and failures).
    std::string responseText;

    // Sends, classifies, reacts, cleans up.
    engine::Task<void> SendRequestAPI();
    // The same transfer; hands the answer to the awaiting caller instead of
    // calling callbacks (null for the classes without JSON).
    engine::Task<engine::JSONNode> SendRequestAPIAsync();
    // The transfer, the wait and the classification.
    engine::Task<void> SendAndWaitRequest();
    // Notes the send for the clock and the send limit, starts the
    // connectivity watch when asked, then sends and waits.
    engine::Task<void> CountAndSend();
    engine::Task<void> CheckConnectionWhenWaitResponse(engine::CancellationToken token);
    void HandleResponseJsonAndCallback(const JsonCallback& callback);
    void TryCheckInternetConnection();
    void StopWaitedRequest();
    void PrepareToDestroy();

    // Start-up host ping, downloads (no signing, the URL as given).
    engine::Task<void> SendRequestPingServerOnStart();
    engine::Task<void> LoadAssetBundle();
    engine::Task<void> LoadTexture();
    engine::Task<void> LoadAssetBundleList();
    engine::Task<engine::JSONNode> LoadAssetBundleListTask();
    engine::Task<void> LoadServerStatusData();
    engine::Task<void> LoadServerStatusDataAsync(double timeout);

    // The text tests of the classification on a finished text answer, without
    // a transfer: the class, and the parsed answer in `json` (none when no
    // JSON was parsed). Never throws, whatever the text.
    static ResponseResult ClassifyAnswerText(const std::string& text, engine::JSONNode& json);
    // "status" read as a boolean the way answers mean it: false for false, 0,
    // an empty text, "false", an object or array; a non-empty text passes.
    static bool StatusReadsFalse(const engine::JSONNode& status);
    // The whole classification of a finished transfer.
    static ResponseResult ClassifyTransfer(const engine::HttpRequest& transfer, bool isNotText, engine::JSONNode& json);

private:
    // Starts the transfer of fullUrl (POST with the form when there is one).
    void StartTransfer();
    void DisposeTransfer();
    void RunRelease();
    // Starts the resend loop when this request's failure put something in the queue.
    void StartResendLoopIfQueued();
    void RunTransferFailureAction();
    // Step 5.2 of the sending: status false or error, by the record's reaction.
    void ReactStatusFalseOrError(bool callCallback);
    // Steps 5.3 to 5.5: an unreadable answer, a "\n2" answer, a failed transfer.
    void ReactWithoutJson();
    // An answer saying the server carried this request id out before.
    void ReactRepeated();

    // A game request: it waits in the manager's ordered lane for the ones
    // sent before it (see orderedLane).
    bool KeepsOrder() const;
    // Out of the lane (answered, timed out, stopped or dropped); the next in
    // the lane goes out at once.
    void LeaveOrderedLane();
    bool FirstInOrderedLane() const;

    // The transfer's own time-out (status documents); 0 = none.
    double transferTimeoutSeconds_ = 0.0;
    bool inOrderedLane_ = false;
};
