#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include <filesystem>
#include <random>
#include <unistd.h>
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestData.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/lib/TestServer.h"

namespace nettest {

inline constexpr const char* kUid = "1001";
inline constexpr const char* kUHash = "5f2b9c0e7a41d3c86b10";

// A frame harness, a clean transport and the stand-in server on 127.0.0.1
// with its signature check and its memory of executed request ids on.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(dataDir);
        ResetClient();
        ASSERT_TRUE(server.Start());
        server.SetSignatureCheck(true);
        server.SetRememberRequestIds(true);
        testsupport::StandInClient::Connect(server);
        CheckInternetManager::lastStartPingTime = TimeManager::currentTime();
        WWWRequestManager::SetMyUID(kUid);
        WWWRequestManager::SetMyUHash(kUHash);
    }

    void TearDown() override {
        ResetClient();
        server.Stop();
        harness.reset();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    // The whole client back to a fresh process, then the language and the
    // absent migration record these tests run with.
    static void ResetClient() {
        ClientReset::ResetAll();
        LocalizationManager::m_LangSname = "en";
        MainManager::migrateData.reset();
    }

    // Steps frames (each lets the transfers progress) until the condition
    // holds; bounded, so a fault fails the test instead of hanging it.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return testsupport::StandInClient::StepUntil(*harness, done, maxFrames);
    }

    // Game time without waiting for anything in particular.
    void StepSeconds(double seconds) {
        const int frames = static_cast<int>(seconds / harness->frameSeconds()) + 1;
        for (int i = 0; i < frames; ++i) {
            engine::HttpClient::Wait(1);
            harness->Step();
        }
    }

    bool Idle() const {
        return WWWRequestManager::Singleton().listActiveRequests.empty() &&
               !WWWRepeatRequestManager::Singleton().HasRepeatRequests() &&
               !WWWRepeatRequestManager::Singleton().IsSendLoopRunning();
    }

    UIManager& AddWindowManager() {
        auto* object = harness->scene().CreateObject("UI");
        return *object->AddComponent<UIManager>();
    }

    static WWWRequestManager::Values Command(const std::string& command) {
        return {"uid", kUid, "url_path", command};
    }

    testsupport::TempFolder dataFolder_{"net-test"};
    const std::filesystem::path dataDir = dataFolder_.Path();
    std::unique_ptr<testsupport::FrameHarness> harness;
    testserver::TestServer server;
};

}  // namespace nettest
