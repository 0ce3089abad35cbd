#pragma once

#include "engine/net/HttpClient.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"

namespace testsupport {

// Puts back everything a whole cold start touches, so the next one in the
// same process starts as the first one did: requests and transfers, the
// socket, the clock and the farm root's class-level state.
inline void ResetColdStartState() {
    WWWRequestManager::ForgetAllRequests();
    WWWRequestManager::ResetStaticParams();
    engine::HttpClient::ResetStaticParams();
    SocketConnectionManager::ResetStaticParams();
    TimeManager::ResetStaticParams();
    MainManager::ResetStaticParams();
    MainManager::SetBuiltInServerList({});
    MainManager::coldStartOutcome = MainManager::ColdStartOutcome::Running;
    MainManager::isShuttingDown = false;
}

}  // namespace testsupport
