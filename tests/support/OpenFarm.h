#pragma once

#include <chrono>
#include <thread>

#include "app/lib/ClientApp.h"
#include "engine/core/SceneManager.h"
#include "src/core/MainManager.h"
#include "tests/support/FrameHarness.h"
#include "tools/testserver/lib/TestServer.h"

namespace testsupport {

// The farm scene as the client builds it, cold-started against a running
// stand-in server until the farm is open. The bound only ends a start that
// never finishes. Header only: the support library does not link the client.
inline bool OpenFarm(FrameHarness& harness, testserver::TestServer& server) {
    MainManager::SetBuiltInServerList({server.BaseUrl() + "/"});
    engine::SceneManager::RegisterScene(ClientApp::kFarmSceneName,
                                        [](engine::Scene& scene) { ClientApp::BuildFarmScene(scene); });
    if (engine::SceneManager::LoadScene(ClientApp::kFarmSceneName) != engine::SceneResult::Ok) {
        return false;
    }
    const auto open = [] {
        const MainManager* main = MainManager::Singleton();
        return main != nullptr && main->isInited;
    };
    for (int frame = 0; frame < 100000 && !open(); ++frame) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return open();
}

}  // namespace testsupport
