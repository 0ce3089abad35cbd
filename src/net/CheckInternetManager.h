#pragma once

#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

// Decides whether the device is online and whether the game host answers, on
// worker threads that probe TCP connections, and drives what follows from the
// verdict. Class-level state, reset on a cold start.
class CheckInternetManager {
public:
    // The verdict of the last check that ran to its end.
    static inline bool hasInternet = true;
    // The running check's resolver verdict.
    static inline bool isPingSuccess = false;
    // Set with isPingSuccess when a check's probe phase ends; kept afterwards.
    static inline bool isGameServerPingedSuccess = false;
    // The running check waits for the resend queue to empty.
    static inline bool isWaitEndSendRepeatRequests = false;
    static inline bool isWaitPingConnection = false;

    static void InitParams(const engine::JSONNode& section);
    static void ResetStaticParams();

    // Starts a check unless one runs or one ran too recently; true when a
    // check was started.
    static bool CheckInternetConnection(bool needPingGameServer, bool needShowWindowAfterCheckGameServer);
    static engine::Task<void> WaitPingResultsAsync(bool needPingGameServer, bool needShowWindowAfterCheckGameServer);
    static bool IsCheckConnectionActive() { return isWaitPingConnection; }
};
