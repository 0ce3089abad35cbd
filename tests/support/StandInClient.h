#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/JSONNode.h"
#include "engine/net/HttpClient.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "tests/support/FrameHarness.h"
#include "tools/testserver/lib/TestServer.h"

namespace testsupport {

// The client talking to the stand-in server on 127.0.0.1 and nothing else,
// for the fixtures that run a scene against it. Header-only: it reaches into
// the client's network classes, which the support library does not link.
class StandInClient {
public:
    // Sends the client's requests to the stand-in and points its connectivity
    // probe at the stand-in alone, never an outside host. The probe counts as
    // running, so failed transfers ask it (counted in
    // WWWRequestManager::checkInternetRequests) without starting worker threads
    // whose verdict would race the test, and it never starts on its own.
    static void Connect(const testserver::TestServer& server) { Connect(server.BaseUrl(), server.Port()); }
    // The same for a stand-in another process runs, by its address
    // ("http://127.0.0.1:PORT", no closing slash) and port.
    static void Connect(const std::string& baseUrl, int port) {
        WWWRequestManager::SetUrlDomain(baseUrl + "/");
        CheckInternetManager::ipList = {"127.0.0.1:" + std::to_string(port)};
        CheckInternetManager::domainList = {baseUrl + "/blank.html"};
        CheckInternetManager::responceList = {""};
        CheckInternetManager::isDefaulInited = true;
        CheckInternetManager::isWaitPingConnection = true;
        CheckInternetManager::checkConnectionMinInterval = 1e9f;
    }

    // Steps frames (each lets the transfers progress) until the condition
    // holds; bounded, so a fault fails the test instead of hanging it.
    static bool StepUntil(FrameHarness& harness, const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            engine::HttpClient::Wait(2);
            harness.Step();
        }
        return done();
    }

    // Lets the transfers that are out finish before the client's clock moves
    // on; true once none is left, false when one is still out after `bound`
    // of wall time. No frame runs meanwhile: the stand-in answers in wall
    // time, which a loaded machine stretches, while each frame moves the
    // client's clock a fixed step, so frames stepped while waiting would
    // spend the client's patience with an answer (its request timeout counts
    // frame time) on the machine's load. The answers are read as the next
    // frame's start would read them.
    static bool AwaitTransfers(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (engine::HttpClient::ActiveCount() > 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            engine::HttpClient::Wait(5);
            engine::HttpClient::Poll();
        }
        return true;
    }

    // Frames until the condition holds, each once the client's transfers are
    // answered (see AwaitTransfers); false as soon as one stays out.
    static bool StepUntilAnswered(FrameHarness& harness, const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (!AwaitTransfers()) {
                return false;
            }
            harness.Step();
        }
        return done();
    }

    // The world's game settings and texts, asked of the stand-in as an opened
    // farm has them; `adjustTexts`, when given, changes the texts' answer
    // before it is applied.
    static void LoadSettingsAndTexts(FrameHarness& harness,
                                     const std::function<void(engine::JSONNode&)>& adjustTexts = {}) {
        bool settings = false;
        bool texts = false;
        WWWManager::Singleton().LoadGameSettings([&](const engine::JSONNode& answer) {
            MainManager::settings =
                std::make_shared<MainManager::Settings>(MainManager::Settings::FromJson(answer["settings"]));
            settings = true;
        });
        WWWManager::Singleton().LoadLocalization([&](const engine::JSONNode& answer) {
            if (!adjustTexts) {
                texts = LocalizationManager::ApplyServerAnswer(answer);
                return;
            }
            engine::JSONNode adjusted = answer.Clone();
            adjustTexts(adjusted);
            texts = LocalizationManager::ApplyServerAnswer(adjusted);
        });
        const auto loaded = [&] { return settings && texts; };
        ASSERT_TRUE(StepUntil(harness, loaded, 4000)) << settings << texts;
    }
};

}  // namespace testsupport
