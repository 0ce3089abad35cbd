#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

class NoInternetUIBehaviour;

// Decides whether the device is online and whether the game host answers, on
// worker threads that probe TCP connections, and drives what follows from the
// verdict: the no-internet window, the maintenance check, the restart of the
// resend queue, the stop of ordinary requests and a hidden re-synchronisation
// after an outage. Class-level state, reset on a cold start.
//
// Threads: each check starts one engine::TcpProbe worker per probed resolver
// address (at most five) and one for the game host. A worker owns a copy of
// its target and hands its result back through MainThread::Post; the result
// carries the tag of the check that started it, so a late result of a
// superseded check is dropped instead of landing in the current check's
// slots. Every connect is bounded by maxWaitPingTime. Everything else runs on
// the main thread.
class CheckInternetManager {
public:
    // One control download (an empty page the device must be able to fetch).
    struct CheckData {
        std::string address;
        std::string responseControl;
        int ts = 0;
        bool inProgress = false;
        bool result = false;
    };

    // --- settings (object "no_internet" of the request manager's section) ----
    // Resolver addresses probed on port 53. An entry may name its own port as
    // "a.b.c.d:port" or "[v6]:port". The defaults stay on the device (the
    // loopback stub resolver and the loopback host); a deployment names its
    // public resolvers in "ip_list".
    static std::vector<std::string> DefaultIpList() { return {"127.0.0.53", "127.0.0.1"}; }

private:
    // The settings and the probe's run, as a fresh process has them; ResetStaticParams replaces them whole.
    // The control pages, the control check, the game-host probe flag and the check tags stay outside.
    struct State {
        std::vector<std::string> ipList = DefaultIpList();
        int minPingedCountToSuccess = 1;
        float maxWaitPingTime = 1.5f;
        float checkConnectionMinInterval = 10.0f;
        float checkConnectionMinIntervalOnLoadGame = 2.0f;
        bool hasInternet = true;
        bool isPingSuccess = false;
        bool isGameServerPingedSuccess = false;
        bool isWaitEndSendRepeatRequests = false;
        bool isWaitPingConnection = false;
        double lastStartPingTime = 0;
        std::vector<bool> pingedList = std::vector<bool>(2, false);
        int totalPingedCount = 0;
        bool gameServerPingedResult = false;
        bool isDefaulInited = false;
        std::optional<engine::CancellationSource> mainTaskCancellationTokenSource;
        std::optional<engine::CancellationSource> cancellationTokenSource;
    };
    static State state;

public:
    static inline std::vector<std::string>& ipList = state.ipList;
    static inline int& minPingedCountToSuccess = state.minPingedCountToSuccess;
    static inline float& maxWaitPingTime = state.maxWaitPingTime;
    static inline float& checkConnectionMinInterval = state.checkConnectionMinInterval;
    static inline float& checkConnectionMinIntervalOnLoadGame = state.checkConnectionMinIntervalOnLoadGame;
    // The control pages and the text each must answer (the written form of
    // an empty JSON string). A client configuration replaces the page; the
    // default is a reserved name that never resolves.
    static constexpr const char* DEFAULT_CONTROL_URL = "http://control-page.invalid/blank.html";
    // Outside the state: the client configuration sets the pages once per
    // process, and a cold start must not put them back to the default.
    static inline std::vector<std::string> domainList = {DEFAULT_CONTROL_URL};
    static inline std::vector<std::string> responceList = {"\"\""};
    static constexpr int RESOLVER_PORT = 53;
    static constexpr std::size_t MAX_PROBED_ADDRESSES = 5;

    // --- run-time state --------------------------------------------------------
    // The verdict of the last check that ran to its end.
    static inline bool& hasInternet = state.hasInternet;
    // The running check's resolver verdict.
    static inline bool& isPingSuccess = state.isPingSuccess;
    // Set with isPingSuccess when a check's probe phase ends; kept afterwards.
    static inline bool& isGameServerPingedSuccess = state.isGameServerPingedSuccess;
    // The running check waits for the resend queue to empty.
    static inline bool& isWaitEndSendRepeatRequests = state.isWaitEndSendRepeatRequests;
    static inline bool& isWaitPingConnection = state.isWaitPingConnection;
    static inline double& lastStartPingTime = state.lastStartPingTime;
    // One slot per entry of ipList: the resolver accepted the connection.
    static inline std::vector<bool>& pingedList = state.pingedList;
    static inline int& totalPingedCount = state.totalPingedCount;
    // The latest game-host probe result; true while that probe runs.
    static inline bool& gameServerPingedResult = state.gameServerPingedResult;
    // Outside the state: a running game-host probe or control check clears
    // these when it ends, so a cold start leaves them as they are.
    static inline bool gameServerPingWait = false;
    static inline bool isControlCheckProgress = false;
    static inline bool isControlCheckOk = false;
    static inline std::optional<std::vector<CheckData>> checkDatas;
    static inline bool& isDefaulInited = state.isDefaulInited;
    static inline std::optional<engine::CancellationSource>& mainTaskCancellationTokenSource =
        state.mainTaskCancellationTokenSource;
    static inline std::optional<engine::CancellationSource>& cancellationTokenSource =
        state.cancellationTokenSource;
    // Tag of the running (or last) check; results carrying another are stale.
    // Outside the state: a tag never goes back, or a late result of a check
    // before the cold start would match a new one.
    static inline std::uint64_t currentCheckTag = 0;

    // Applies the "no_internet" object of the section (a null node: none),
    // then marks the probe ready.
    static void InitParams(const engine::JSONNode& section);
    static void ResetStaticParams();
    // The fields kept outside the state back at a fresh process's values
    // (the tags keep counting up); for the whole-client reset only, after
    // every request in flight was forgotten.
    static void ResetProcessParams();

    // Starts a check unless one runs or one ran too recently; true when a
    // check was started.
    static bool CheckInternetConnection(bool needPingGameServer, bool needShowWindowAfterCheckGameServer);
    // Starts a check (through the gate) and waits until none runs: as a
    // routine for a component, and as an awaitable task.
    static engine::Routine WaitPingResults(bool needPingGameServer, bool needShowWindowAfterCheckGameServer);
    static engine::Task<void> WaitPingResultsAsync(bool needPingGameServer, bool needShowWindowAfterCheckGameServer);
    // Downloads the control pages; isControlCheckOk tells the outcome.
    static engine::Task<void> WaitPingResultsControlAsync();
    static bool IsCheckConnectionActive() { return isWaitPingConnection; }
    // Re-probes every window interval while offline and no window shows.
    static engine::Task<void> CheckInternetWithoutWindowAsync(engine::CancellationToken token);

    // Host and port of the game host's base URL: the port written in the URL,
    // else 443 for https and 80 for http (443 when no scheme is given).
    struct HostPort {
        std::string host;
        int port = 0;
    };
    static std::optional<HostPort> GameServerHostPort(const std::string& baseUrl);
    // Address and port of a resolver entry; nullopt when it is not numeric.
    static std::optional<HostPort> ResolverHostPort(const std::string& entry);

    // The no-internet window of the current scene, or null.
    static NoInternetUIBehaviour* CurrentWindow();

private:
    static bool InAdventureScene();
    static bool WindowShows();
    static void StartCheck();
    static void StartSilentLoop();
    static void StartResolverProbe(std::size_t index, std::uint64_t tag);
    static void StartGameServerProbe(std::uint64_t tag);
    static int CountPinged();
    static engine::Task<void> StartMainInternetAsync(engine::CancellationToken token, std::uint64_t tag);
    // Outside the state for the same reason as currentCheckTag.
    static inline std::uint64_t controlCheckGeneration_ = 0;
};
