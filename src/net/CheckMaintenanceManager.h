#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

class MaintenanceUIBehaviour;

// Finds out whether the game server is down for maintenance by downloading
// small status files from a host apart from the game host, and fills and
// shows the maintenance window with the texts the file carries, in the
// player's language. Class-level state; a status check runs as a main-thread
// task. Each check carries a tag: answers and the verdict of a superseded
// check are dropped, so only the newest check writes isServerMaintenance.
class CheckMaintenanceManager {
public:
    // The status files. A client configuration replaces the host; the
    // default is a reserved name that never resolves (no maintenance).
    static constexpr const char* DEFAULT_SERVER_URL = "http://maintenance-host.invalid/maintenance.txt";

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<std::string> serverList = {DEFAULT_SERVER_URL};
        float maxWaitResponseTime = 10.0f;
        float maxCheckTimeInterval = 10.0f;
        bool isServerMaintenance = false;
        std::vector<int> resultList;
        bool isWaitEndCheck = false;
        double lastStartCheckTime = 0;
        int totalCheckedCount = 0;
        bool isInited = false;
        std::optional<engine::CancellationSource> mainTaskCancellationTokenSource;
    };
    static State state;

public:
    static inline std::vector<std::string>& serverList = state.serverList;
    static constexpr const char* DEFAULT_LANGUAGE = "ENGLISH";
    static constexpr const char* PREF_KEY = "lang";

    static inline float& maxWaitResponseTime = state.maxWaitResponseTime;
    static inline float& maxCheckTimeInterval = state.maxCheckTimeInterval;

    static inline bool& isServerMaintenance = state.isServerMaintenance;
    // Per server: 0 no answer yet, 1 no maintenance, -1 maintenance.
    static inline std::vector<int>& resultList = state.resultList;
    static inline bool& isWaitEndCheck = state.isWaitEndCheck;
    static inline double& lastStartCheckTime = state.lastStartCheckTime;
    static inline int& totalCheckedCount = state.totalCheckedCount;
    static inline bool& isInited = state.isInited;
    static inline std::optional<engine::CancellationSource>& mainTaskCancellationTokenSource =
        state.mainTaskCancellationTokenSource;

    // Applies "maintenance_all_response_timeout",
    // "maintenance_check_connection_interval_by_click" and
    // "maintenance_check_connection_interval_by_coroutine" of the
    // "new_request_manager" section (each when present and above 0.5).
    static void InitParamsFromSettings(const engine::JSONNode& section);
    static void ResetStaticParams();
    static void InitParams();

    // Starts a status check unless one started within maxCheckTimeInterval
    // still runs (a newer one supersedes an older one).
    static void CheckServiceConnection();
    // CheckServiceConnection, then waits until no status check runs.
    static engine::Task<void> WaitCheckResultsAsync();
    static void SendRequestToGetData(int index);
    // Reads one status file's answer (none when nothing readable came).
    static void OnGetDataFromServer(const std::optional<engine::JSONNode>& document, int index);
    static bool IsCheckConnectionActive() { return isWaitEndCheck; }

    // The language whose message is shown: the stored choice, else the
    // device's language; a name the file does not carry falls back to
    // DEFAULT_LANGUAGE.
    static std::string ChosenLanguage();

    // The maintenance window of the current scene, or null.
    static MaintenanceUIBehaviour* CurrentWindow();

private:
    static engine::Task<void> StartMainCheckServiceAsync(engine::CancellationToken token, std::uint64_t tag);
    static void ReadAnswer(const std::optional<engine::JSONNode>& document, int index);
    // Outside the state: a tag never goes back, or a late answer of a check
    // before the cold start would match a new one.
    static inline std::uint64_t currentCheckTag_ = 0;
};
