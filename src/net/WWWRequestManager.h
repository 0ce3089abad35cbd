#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Hash128.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/net/HttpForm.h"

namespace engine {
class AssetBundle;
class BundleCache;
class HttpRequest;
}  // namespace engine

class WWWRepeatRequestManager;

// The one transport object of the client: signs every game request, sends it,
// sorts the answer into one of fourteen classes and applies the request's own
// reaction (callback, resend queue, re-synchronisation behind the error
// window, connectivity probe). Also fetches bundles, textures, JSON lists and
// status documents.
//
// Tunables and identity are class-level; the manager object (lists of
// requests in flight) is made on first use and lives for the process. Every
// routine runs on the main thread; a transfer is polled at the end of each
// frame and its time-out is the sum of the frames' unscaled deltas, so a
// paused application or a time scale of 0 neither fires nor freezes it.
class WWWRequestManager {
public:
    class WWWRequestData;
    class WWWRequest;

    enum class ResponseResult {
        WaitResponse = 0,
        StartWaitResponse = 1,
        Success = 2,
        NoServerConnection = 3,
        ConnectionTimeout = 4,
        HttpError404 = 5,
        HttpError403 = 6,
        OtherHttpError = 7,
        ResponseStatusFalse = 8,
        ResponseHasError = 9,
        ResponseJsonError = 10,
        Response2 = 11,
        ResponseRepeat = 12,
        Maintenance = 13,
    };
    static const char* ResponseResultName(ResponseResult result);

    enum class ReactionToResponse {
        NoReact = 0,
        SendJsonToCallback = 1,
        Repeat = 2,
        Sync = 3,
        SyncByAnotherRequest = 4,
    };

    using JsonCallback = std::function<void(const engine::JSONNode&)>;
    using Action = std::function<void()>;
    using Values = std::vector<std::string>;
    using BundleCallback = std::function<void(std::shared_ptr<engine::AssetBundle>)>;
    using ProgressCallback = std::function<void(float)>;
    using TransferCallback = std::function<void(std::shared_ptr<engine::HttpRequest>)>;
    using DataPtr = std::shared_ptr<WWWRequestData>;
    using RequestPtr = std::shared_ptr<WWWRequest>;

    // --- endpoints and identity (class-level) --------------------------------

    // Built-in defaults; the client executable overrides both from its
    // configuration (the host list, SetBuiltInHashPrefix) and the cold start
    // from the stored settings (InitHashPrefixFromPrefs). The default host is
    // a reserved name that never resolves.
    static constexpr const char* DEFAULT_URL_DOMAIN = "http://game-host.invalid/";
    static constexpr const char* DEFAULT_HASH_PREFIX = "k3v9q2m7x4t8b1n6p5r0";

    static constexpr const char* URL_PATH = "over_http.php";
    static constexpr const char* URL_PATH_FOR_REPEAT = "over_http_batch.php";
    static constexpr const char* FIELD_CHECK_REPEAT = "check_repeat";
    static constexpr const char* REQUEST_ID = "request_id";
    static constexpr const char* FIELD_UHASH = "uhash";
    static constexpr const char* FIELD_HASH = "hash";
    static constexpr const char* WWW_ERROR_NO_CONNECTION_TO_SERVER = "Cannot resolve destination host";

    // Base of every server URL, ending in "/".
    static inline std::string URL_DOMAIN = DEFAULT_URL_DOMAIN;
    // URL_DOMAIN + server code path + "/" + URL_PATH (or URL_PATH_FOR_REPEAT).
    static inline std::string URL_FOR_API;
    static inline std::string URL_FOR_API_REPEAT;

    // The identity, the tunables and the counters, as a fresh process has them; ResetStaticParams replaces
    // them whole (and clears the platform name, which the settings or the next signing set again). The
    // endpoint URLs keep their values across cold starts and stay outside; reach the fields through the names
    // below.
    struct State {
        std::string myUID;
        std::string m_MyUHash;
        std::string platform = "android";
        double lastRequestId = 0;
        float responseMaxWaitTime = 30.0f;
        int sentRequestMaxCountDefault = 5;
        int textureSentRequestMaxCount = 5;
        float bundleProgressMinStep = 0.000001f;
        float bundleMaxWaitTime = 10.0f;
        float checkInternetWhenWaitResponseDelay = 5.0f;
        float checkInternetWhenWaitResponseWaitTime = 2.0f;
        int checkInternetWhenWaitResponseTryCount = 3;
        bool isFixResortResponses = false;
        bool isFixResortInventoryResponse = false;
        std::optional<std::vector<std::string>> inventoryTagResponseList;
        std::optional<std::vector<std::string>> inventoryTagResponseStartList;
        double waitSecondsStartWaitResponseTimespan = 5.0;
        double waitSecondsTryWaitResponseTimespan = 2.0;
        std::optional<int> bundleCrcTryCount;
        int checkInternetRequests = 0;
        int synchronizeRequests = 0;
        // The identity values as last marked secret for the log.
        std::string markedUid;
        std::string markedUHash;
    };
    static State state;

    // The player id ("uid" pair) and user hash ("uhash"). Assign through the
    // setters: they also mark the values secret for the log.
    static inline std::string& myUID = state.myUID;
    static inline std::string& m_MyUHash = state.m_MyUHash;
    static inline std::string& platform = state.platform;
    static inline double& lastRequestId = state.lastRequestId;

    static void SetUrlDomain(std::string domain);  // recomputes the derived URLs
    static void RecomputeUrls();                   // after URL_DOMAIN or the server code path changed
    // The signing prefix. SetBuiltInHashPrefix gives the one the executable
    // was configured with (empty: DEFAULT_HASH_PREFIX) and makes it current;
    // InitHashPrefixFromPrefs, at each cold start, takes the stored one under
    // KEY_HASH_PREFIX when it is not empty and the built-in one otherwise.
    // Every prefix taken is marked secret for the log, and none is ever
    // written to it.
    static constexpr const char* KEY_HASH_PREFIX = "key_hash_prefix";
    static void SetBuiltInHashPrefix(std::string prefix);
    static void InitHashPrefixFromPrefs();
    static void SetHashPrefix(std::string prefix);
    static const std::string& HashPrefix();
    static void SetMyUID(std::string uid);
    static void SetMyUHash(std::string uhash);
    // A new request id: the server clock now, made later than every id
    // handed out before (two requests of one frame read the same clock, and
    // the server executes each id once).
    static double NewRequestId();

    // The complete signed URL: url + "?" + pairs, common pairs, "hash".
    static std::string WrapAndGetUrl(const std::string& url, double requestId, const Values& values);
    // The signed pair text alone (no URL, no "?", no check_repeat/country/currency).
    static std::string WrapUrlPathForPost(double requestId, const Values& values);

    // --- tunables (class-level; section "new_request_manager") ---------------
    static inline float& responseMaxWaitTime = state.responseMaxWaitTime;
    static inline int& sentRequestMaxCountDefault = state.sentRequestMaxCountDefault;
    static inline int& textureSentRequestMaxCount = state.textureSentRequestMaxCount;
    static inline float& bundleProgressMinStep = state.bundleProgressMinStep;
    static inline float& bundleMaxWaitTime = state.bundleMaxWaitTime;
    static inline float& checkInternetWhenWaitResponseDelay = state.checkInternetWhenWaitResponseDelay;
    static inline float& checkInternetWhenWaitResponseWaitTime = state.checkInternetWhenWaitResponseWaitTime;
    static inline int& checkInternetWhenWaitResponseTryCount = state.checkInternetWhenWaitResponseTryCount;
    static inline bool& isFixResortResponses = state.isFixResortResponses;
    static inline bool& isFixResortInventoryResponse = state.isFixResortInventoryResponse;
    static inline std::optional<std::vector<std::string>>& inventoryTagResponseList =
        state.inventoryTagResponseList;
    static inline std::optional<std::vector<std::string>>& inventoryTagResponseStartList =
        state.inventoryTagResponseStartList;
    // The connection watch's waits as spans (seconds), recomputed with the above.
    static inline double& waitSecondsStartWaitResponseTimespan = state.waitSecondsStartWaitResponseTimespan;
    static inline double& waitSecondsTryWaitResponseTimespan = state.waitSecondsTryWaitResponseTimespan;
    // "bundle_load_params"."crc_try_count" of the game settings; none until
    // the settings bring the section (no checksum test without it).
    static inline std::optional<int>& bundleCrcTryCount = state.bundleCrcTryCount;

    // The bundle cache downloads go through. Unset, one is made under the
    // data folder on first use.
    static void SetBundleCache(std::shared_ptr<engine::BundleCache> cache);
    static std::shared_ptr<engine::BundleCache> GetBundleCache();

    // --- the manager ----------------------------------------------------------
    static WWWRequestManager& Singleton();

    // Applies the game settings root (reads "new_request_manager" and
    // "bundle_load_params").
    static void InitParams(const engine::JSONNode& settingsRoot);
    // Cold start: tunables to defaults, identity cleared, resend queue's
    // tunables reset, probe and maintenance check reset.
    static void ResetStaticParams();
    // What a cold start keeps (the endpoint URLs, the signing prefix, the
    // bundle cache, and the connectivity check's kept fields) back at a fresh
    // process's values; for the whole-client reset only.
    static void ResetProcessParams();
    static float GetResponseMaxWaitTime() { return responseMaxWaitTime; }
    // Drops every request in flight (their transfers disposed, no callbacks),
    // the stop actions, the start-check list and the resend queue: a sign-out
    // and the start of each test. The cold start does not call it.
    static void ForgetAllRequests();

    // How often the connectivity probe was asked after a failed transfer, and
    // how often a re-synchronisation was started (whether or not a window
    // manager was there to show it).
    static inline int& checkInternetRequests = state.checkInternetRequests;
    static inline int& synchronizeRequests = state.synchronizeRequests;

    // The pairs "uid" and player id of the batch request.
    Values defaultRepeatRequestURLValues;
    // Requests in flight, in creation order.
    std::vector<RequestPtr> listActiveRequests;
    // Full URLs of failed requests that already started a connectivity probe.
    std::vector<std::string> startCheckInternetRequestList;

    RequestPtr CreateRequest(DataPtr data);

    // How a game request is sent and what its answers reach, beyond the
    // success callback and the pairs. Every member has an initialiser, so a
    // call names only what it changes.
    struct RequestOptions {
        // Status-false and error answers go to it (both reactions
        // SendJsonToCallback).
        JsonCallback callbackFailure{};
        // Run for a resent copy answered as already executed; when given,
        // reactToRepeatedTrue is SendJsonToCallback whatever is set below.
        Action callbackFailureAfterRepeatTrue{};
        // Run for an answer of the second kind; when given, reactTo2 is
        // SendJsonToCallback whatever is set below.
        Action callbackFailure2{};
        ReactionToResponse reactToRepeatedTrue = ReactionToResponse::NoReact;
        ReactionToResponse reactTo2 = ReactionToResponse::NoReact;
        std::optional<engine::HttpForm> wwwForm{};
        bool dontParseByLocalServer = false;
        // None: sentRequestMaxCountDefault; -1: resent until it succeeds.
        std::optional<int> maxSentCount{};
        bool ignoreBatching = false;
        // Kept on the record and its resent copies (CountOfActiveResponseByTag).
        std::optional<std::string> tag{};
        // A load: goes out beside the ordered game requests (WWWRequestData::onlyReads).
        bool onlyReads = false;
    };
    // The same for a request whose answer is the result (no callbacks).
    struct AnswerOptions {
        std::optional<engine::HttpForm> wwwForm{};
        bool dontParseByLocalServer = false;
        std::optional<int> maxSentCount{};
        bool onlyReads = false;
    };

    // A game request with callbacks: finishes when the answer has been
    // handled; callers that do not wait for it drop the task.
    engine::Task<void> CreateRequestAPI(std::string url, JsonCallback callbackSuccess, RequestOptions options,
                                        Values values);
    // Awaitable answer: the answer JSON as it came (null in the silent case
    // and for transfer failures).
    engine::Task<engine::JSONNode> CreateRequestAPI(std::string url, AnswerOptions options, Values values);

    engine::Task<void> CreateRequestAPIByData(DataPtr data, bool ignoreAddToRepeat, bool isFromWWWManager);
    engine::Task<engine::JSONNode> CreateRequestAPIByDataAsync(DataPtr data, bool ignoreAddToRepeat,
                                                               bool isFromWWWManager);
    // Fire and forget: no callback, never queued.
    void CreateRequestAPIWithoutReact(std::string url, Values values);
    // Plain GET of the URL as given; success on a transfer without error.
    void CreateRequestPingServerOnStart(std::string url, Action callbackSuccess, Action callbackFailure);
    // Calls back with a null answer at the end of the current frame.
    void ReturnNullJSONAfterFrame(JsonCallback callback);
    // While the silent main tutorial runs nothing is sent: the success
    // callback gets a null answer after the frame. True when held.
    bool HeldBySilentTutorial(const JsonCallback& callbackSuccess);

    // --- re-synchronisation and counts ---------------------------------------
    // The error window's reload after a failure. With the server's answer
    // given (a refusal) the window names the refusal's code; without one,
    // the connection.
    void StartSynchronize(std::optional<std::string> handledUrl, std::optional<std::string> handledResponseText);
    // A farm root exists and its cold start has not opened the farm yet: a
    // refused answer now is one the start waits for.
    static bool IsBeforeFarmOpen();
    void StopAllNoneRepeatRequests();
    int CountOfActiveWaitResponse() const;
    int CountOfActiveResponseByRequestId(double requestId) const;
    int CountOfActiveResponseByTag(const std::string& tag, double requestId) const;
    void CheckInitializeResponseTags(WWWRequestData& data) const;
    void AddToStartCheckInternetRequestList(const std::string& url);
    void ResetStartCheckInternetRequestList();
    bool IsInStartCheckInternetRequestList(const std::string& url) const;

    // Records already stamped and tagged that are held back before their
    // first send (the local answer road, a speed-up waiting for earlier
    // batches). The counts above take them as waiting: a later request of
    // their kind waits for them as for one in flight. Released just before
    // they are sent.
    void HoldBeforeSend(const DataPtr& data);
    void ReleaseHeld(const WWWRequestData* data);
    std::size_t HeldBeforeSendCount() const { return heldBeforeSend.size(); }
    // Holds a record for as long as it lives, or until Release: a routine
    // that keeps one releases its record however it ends.
    class HeldBeforeSendScope {
    public:
        explicit HeldBeforeSendScope(DataPtr data);
        ~HeldBeforeSendScope() { Release(); }
        HeldBeforeSendScope(const HeldBeforeSendScope&) = delete;
        HeldBeforeSendScope& operator=(const HeldBeforeSendScope&) = delete;
        void Release();

    private:
        DataPtr data_;
    };

    // Stop actions of the facade's game requests in flight, keyed by request.
    void AddStopNoneRepeatRequest(const WWWRequest* request, Action stop);
    void RemoveStopNoneRepeatRequest(const WWWRequest* request);
    std::size_t StopNoneRepeatRequestCount() const { return OnStopNoneRepeatRequest.size(); }

    // --- downloads -------------------------------------------------------------
    // A bundle download through the bundle cache (no send limit, resent until
    // it loads). A bundle whose checksum keeps failing is never loaded
    // unchecked: after crc_try_count failed tries callbackBundle gets null.
    void LoadAssetBundle(BundleCallback callbackBundle, ProgressCallback callbackBundleProgress, std::string url,
                         std::uint32_t version, std::string bundleName, std::uint32_t crc,
                         engine::Hash128 versionHash);
    void LoadAssetBundleByData(DataPtr data);
    // A texture download; the callback receives the finished transfer.
    void LoadTexture(std::string url, TransferCallback callback);
    void LoadTextureByData(DataPtr data);
    // A JSON list: the callback gets the parsed answer, or null on failure.
    void LoadAssetBundleList(std::string url, JsonCallback callback);
    engine::Task<engine::JSONNode> LoadAssetBundleListTask(std::string url);
    // A status document (maintenance file): success or failure callback.
    void GetServiceStatusFromServer(std::string url, JsonCallback callbackSuccess, JsonCallback callbackFailure);

private:
    WWWRequestManager() = default;
    friend class WWWRepeatRequestManager;

    std::vector<std::pair<const WWWRequest*, Action>> OnStopNoneRepeatRequest;
    std::vector<DataPtr> heldBeforeSend;
    // Game requests (the API and the batch endpoint) in the order they were
    // sent: only the first is on the wire, the next starts the moment the
    // one before it is answered, fails or times out. The server carries out
    // requests as they arrive, and two sent side by side on two connections
    // can arrive the other way round. Downloads, probes, status documents
    // and the game's loads (records marked onlyReads by their builders)
    // change nothing there and go out beside them.
    std::vector<std::weak_ptr<WWWRequest>> orderedLane;
};
