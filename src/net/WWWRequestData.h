#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Hash128.h"
#include "engine/net/HttpForm.h"
#include "src/net/WWWRequestManager.h"

// One call to a server: what is sent, how each answer class is reacted to,
// the callbacks those reactions call, the resend bookkeeping and the ordering
// tags. Held through a shared pointer (the request in flight and whoever made
// it share it); the actions the manager installs reach the record through a
// weak pointer, so a record never keeps itself alive.
class WWWRequestManager::WWWRequestData : public std::enable_shared_from_this<WWWRequestManager::WWWRequestData> {
public:
    using ReactionToResponse = WWWRequestManager::ReactionToResponse;

    // Defaults of a new record; createTime is the server clock now.
    WWWRequestData();
    static DataPtr Create() { return std::make_shared<WWWRequestData>(); }

    double createTime = 0;
    std::string fullUrl;
    std::string url;
    Values urlValues;
    JsonCallback callbackApiSuccess;
    JsonCallback callbackApiFailure;
    JsonCallback callbackApiFailureAfterRepeat;
    Action callbackResponse2;
    Action callbackApiFailureAfterRepeatTrue;
    std::optional<engine::HttpForm> postData;
    double requestId = 0;
    bool dontParseByLocalServer = false;
    ReactionToResponse reactToStatusFalse = ReactionToResponse::NoReact;
    ReactionToResponse reactToError = ReactionToResponse::NoReact;
    ReactionToResponse reactTo2 = ReactionToResponse::NoReact;
    ReactionToResponse reactToJsonError = ReactionToResponse::NoReact;
    ReactionToResponse reactToStatusFalseRepeat = ReactionToResponse::NoReact;
    ReactionToResponse reactToErrorRepeat = ReactionToResponse::NoReact;
    ReactionToResponse reactTo2Repeat = ReactionToResponse::NoReact;
    ReactionToResponse reactToJsonErrorRepeat = ReactionToResponse::NoReact;
    ReactionToResponse reactToRepeatedTrue = ReactionToResponse::NoReact;
    ReactionToResponse reactToSuccess = ReactionToResponse::SendJsonToCallback;
    std::string bundleName;
    std::uint32_t bundleCRC = 0;
    std::uint32_t bundleVersion = 0;
    engine::Hash128 bundleVersionHash;
    ProgressCallback callbackBundleProgress;
    BundleCallback callbackBundle;
    TransferCallback callbackFBAvatar;
    Action callbackSuccess;
    Action callbackFailure;
    // The transfer-failure action (normally the hand-over to the resend queue).
    Action callbackAddToRepeatRequestManager;
    // The release action (set by the resend queue on the copies it sends).
    Action callbackRemoveFromRepeatRequestManager;
    bool isNotText = false;
    int sentCount = 0;
    int maxSentCount = 5;  // WWWRequestManager::sentRequestMaxCountDefault at construction
    // Sends the server answered with an error status, a cut-off or an
    // unreadable body (a transfer that never reached it does not count).
    int unreadableAnswers = 0;
    bool isNonGrouped = false;
    bool ignoreBatching = false;
    // Set by the builder of a load: it changes nothing on the server, so it
    // need not wait for the game requests sent before it (nor they for it).
    bool onlyReads = false;
    bool isTexture = false;
    bool isBundle = false;
    // Shared with the resend queue's copy; null until the first AddTag.
    std::shared_ptr<std::vector<std::string>> tagList;

    void AddTag(const std::string& tag);
    bool HasTag(const std::string& tag) const;
    // maxSentCount negative, or sentCount below it.
    bool IsUnderSendLimit() const;

    // Hands this record to the resend queue.
    void AddRequestDataToRepeatRequestManager();
    // The hand-over as an action that does nothing once the record is gone.
    Action MakeAddToRepeatAction();

    // Status false on a facade request without a failure callback of its own:
    // queued behind other pending requests, else a re-synchronisation.
    void HandleResponseStatusFalse(const engine::JSONNode& answer);
    void HandleResponseStatusFalseForRepeat(const engine::JSONNode& answer);
    // The two handlers above as callbacks that do nothing once the record is gone.
    JsonCallback MakeHandleResponseStatusFalse();
    JsonCallback MakeHandleResponseStatusFalseForRepeat();

    // Texture completion: the callback, then the release action.
    void OnGetFBAvatar(std::shared_ptr<engine::HttpRequest> transfer);
};
