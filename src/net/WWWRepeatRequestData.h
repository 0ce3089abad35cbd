#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Hash128.h"
#include "engine/data/JSONNode.h"
#include "engine/net/HttpForm.h"
#include "src/net/WWWRepeatRequestManager.h"

// The queued copy of one request: what is needed to send it again and to
// react to the resent copy's answer.
class WWWRepeatRequestManager::WWWRepeatRequestData
    : public std::enable_shared_from_this<WWWRepeatRequestManager::WWWRepeatRequestData> {
public:
    using Reaction = WWWRequestManager::ReactionToResponse;
    using ResponseResult = WWWRequestManager::ResponseResult;

    // Filled from a request record; isNonApi computed, ownerUid = the
    // player id signed in now.
    static RecordPtr FromRequest(const WWWRequestManager::WWWRequestData& request);

    double createTime = 0;
    std::string fullUrl;
    // The address the request was first sent under; failures name it.
    std::string firstUrl;
    bool isNonGrouped = false;
    bool ignoreBatching = false;
    bool onlyReads = false;
    bool isNonApi = false;
    bool isTexture = false;
    bool isBundle = false;
    int sentCount = 0;
    int maxSentCount = 5;
    // Carried from the request record and counted on for every resend.
    int unreadableAnswers = 0;
    bool dontParseByLocalServer = false;
    std::shared_ptr<std::vector<std::string>> tagList;
    std::string url;
    WWWRequestManager::Values urlValues;
    double requestId = 0;
    std::optional<engine::HttpForm> postData;
    WWWRequestManager::JsonCallback callbackJsonSuccess;
    WWWRequestManager::JsonCallback callbackJsonWithErrorOrStatusFalse;
    WWWRequestManager::Action callbackJsonWith2;
    WWWRequestManager::Action callbackApiFailureAfterRepeatTrue;
    Reaction reactToStatusFalse = Reaction::NoReact;
    Reaction reactToError = Reaction::NoReact;
    Reaction reactTo2 = Reaction::NoReact;
    Reaction reactToTrueRepeated = Reaction::NoReact;
    Reaction reactToJsonError = Reaction::NoReact;
    WWWRequestManager::TransferCallback callbackFBAvatar;
    std::string bundleName;
    std::uint32_t bundleCRC = 0;
    std::uint32_t bundleVersion = 0;
    engine::Hash128 bundleVersionHash;
    WWWRequestManager::ProgressCallback callbackBundleProgress;
    WWWRequestManager::BundleCallback callbackBundle;
    // The player id the record was admitted under.
    std::string ownerUid;

    bool IsSingleIngroup() const;
    bool HasReachedLimit() const { return maxSentCount >= 0 && sentCount >= maxSentCount; }

    void OnGetResponse(const engine::JSONNode& answer, ResponseResult result);
    void OnGetResponseSuccess(const engine::JSONNode& answer);
    void OnGetResponseStatusFalse(const engine::JSONNode& answer);
    void OnGetResponseWithError(const engine::JSONNode& answer);
    void OnGetResponse2();
    void OnGetResponseRepeated();
    void HandleResponseJsonAndCallback(const engine::JSONNode& answer, const WWWRequestManager::JsonCallback& callback);
    // Forget the signed URL and take a new request id (signed again on the next send).
    void ChangeFullUrl();

private:
    void ReactToFailure(Reaction reaction, const engine::JSONNode& answer, bool statusFalse);
};
