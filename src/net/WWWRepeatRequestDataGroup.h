#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/net/WWWRepeatRequestManager.h"

// One group of the resend queue in flight: its members in queue order, sent
// as one batch request, or as one plain request / download for a single
// member that cannot travel in a batch.
class WWWRepeatRequestManager::WWWRepeatRequestDataGroup
    : public std::enable_shared_from_this<WWWRepeatRequestManager::WWWRepeatRequestDataGroup> {
public:
    std::vector<RecordPtr> dataList;
    bool isNonApi = false;

    void AddRequest(const RecordPtr& record);
    void SendGroupRequest();

    void OnGetJSONResponseSuccess(const engine::JSONNode& answer);
    void OnGetResponse2();
    // `unreadable`: the server answered, but nothing usable (an error
    // status, a cut-off or unreadable body); each member counts it.
    void OnGetResponseFailure(bool unreadable = false);
    void OnGetResponseSuccess();
    void RemoveGroupFromActiveList();

    // One member's answer text: the parsed answer (none when not JSON) and its class.
    static std::pair<engine::JSONNode, WWWRequestManager::ResponseResult> AnalyzeJson(const std::string& text);
    // The class of one member's parsed answer: a refusal ("status" false, an
    // "error"), an "already carried out", or a success.
    static WWWRequestManager::ResponseResult Classify(const engine::JSONNode& json);

    // Turns this group into one request and sends it (the request manager's
    // CreateAndSendRepeatRequest): a batch request, or the single member alone.
    void CreateAndSendRepeatRequest();

    // The batch form of this group: list[i] = the member's signed URL,
    // percent-encoded; raises each member's sentCount.
    engine::HttpForm BuildBatchForm();

private:
    // An answer reached the members (batch results, or a plain resend's success).
    bool answered_ = false;
    bool download_ = false;
};
