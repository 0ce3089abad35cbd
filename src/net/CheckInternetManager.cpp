#include "src/net/CheckInternetManager.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"

// The probe's workers are not in the client yet: a check is refused (never
// reported as started), so callers keep their last verdict.
void CheckInternetManager::InitParams(const engine::JSONNode&) {}

void CheckInternetManager::ResetStaticParams() {
    hasInternet = true;
    isPingSuccess = false;
    isGameServerPingedSuccess = false;
    isWaitEndSendRepeatRequests = false;
    isWaitPingConnection = false;
}

bool CheckInternetManager::CheckInternetConnection(bool, bool) {
    engine::Log::Debug("connectivity check refused: the probe is not available");
    return false;
}

engine::Task<void> CheckInternetManager::WaitPingResultsAsync(bool needPingGameServer,
                                                              bool needShowWindowAfterCheckGameServer) {
    CheckInternetConnection(needPingGameServer, needShowWindowAfterCheckGameServer);
    while (isWaitPingConnection) {
        co_await engine::EndOfFrame();
    }
}
