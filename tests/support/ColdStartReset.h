#pragma once

#include "engine/net/HttpClient.h"
#include "src/core/FeatureRegistry.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"

namespace testsupport {

// Puts back everything a whole cold start touches, so the next one in the
// same process starts as the first one did: requests and transfers, the
// feature registry, the socket, the clock, the farm root's class-level state
// and the hooks a test or the executable installs on it.
inline void ResetColdStartState() {
    WWWRequestManager::ForgetAllRequests();
    WWWRequestManager::ResetStaticParams();
    engine::HttpClient::ResetStaticParams();
    FeatureRegistry::ResetStaticParams();
    SocketConnectionManager::ResetStaticParams();
    TimeManager::ResetStaticParams();
    MainManager::ResetStaticParams();
    MainManager::SetBuiltInServerList({});
    MainManager::farmInitializer = {};
    MainManager::afterAdventureInitializer = {};
    MainManager::switchToFarmScene = {};
    MainManager::applicationQuit = {};
    MainManager::coldStartOutcome = MainManager::ColdStartOutcome::Running;
    MainManager::isShuttingDown = false;
}

}  // namespace testsupport
