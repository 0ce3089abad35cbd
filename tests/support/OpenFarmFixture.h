#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "src/core/ClientReset.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace testsupport {

// The farm scene as the client builds it, opened against the stand-in's
// default world in a data folder of its own, quiet in the log. A fixture's
// own SetUp calls OpenTheFarm first and stops when it failed.
class OpenFarmFixture : public ::testing::Test {
public:
    // Frames (each lets the transfers progress) until the condition holds;
    // bounded, so a fault fails the test instead of hanging it.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StandInClient::StepUntil(*harness, done, maxFrames);
    }

    // Frames until the condition holds, each once the client's transfers are
    // answered: frames stepped while a loaded machine holds the stand-in back
    // would run the client's clock past its request timeout.
    bool StepUntilAnswered(const std::function<bool()>& done, int maxFrames = 6000) {
        return StandInClient::StepUntilAnswered(*harness, done, maxFrames);
    }

    // The same for what other threads deliver (socket texts, a helper's
    // answers): a frame still waiting gives them a millisecond, so the bound
    // holds on a loaded machine too.
    bool StepUntilDelivered(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntil(
            [&] {
                if (done()) {
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            maxFrames);
    }

    // The same, each frame once the client's own transfers are answered, for
    // a test whose stand-in answers every request: while a text is awaited
    // the client may have a request out, and a loaded machine would run its
    // time-out (counted in frame time) out before the answer came.
    bool StepUntilDeliveredAndAnswered(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntilDelivered(
            [&] {
                if (done()) {
                    return true;
                }
                StandInClient::AwaitTransfers();
                return done();
            },
            maxFrames);
    }

    // Runs one of `owner`'s routines until it ended, and a frame after.
    void RunToEnd(engine::Component& owner, engine::Routine routine) {
        const engine::RoutineHandle handle = owner.StartRoutine(std::move(routine));
        ASSERT_TRUE(StepUntil([&] { return !engine::RoutineScheduler::IsRunning(handle); }));
        harness->Step();
    }

protected:
    explicit OpenFarmFixture(const char* folderName) : folder(folderName) {}

    // A fresh client on the test's data folder and the stand-in started:
    // what every opening of the farm begins with.
    void PrepareClient() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        ASSERT_TRUE(server.Start());
    }

    // The client closed and started again on the same data folder, the
    // stand-in left running: what a player's next start finds.
    void RestartTheClient() {
        harness.reset();
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        harness = std::make_unique<FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
    }

    void OpenTheFarm(FirstRunTerms terms = FirstRunTerms::Accept) {
        PrepareClient();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(OpenFarm(*harness, server, terms));
    }

    // The farm opened as another of the world's players, his data folder
    // naming him as scripts/run's --player writes it.
    void OpenTheFarmAs(const std::string& uid) {
        PrepareClient();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        engine::StoredSettings::SetString(WWWManager::KEY_UID, uid);
        engine::StoredSettings::SetString(WWWManager::KEY_UHASH,
                                          engine::Crypto::Md5Hex("player " + uid).substr(0, 20));
        ASSERT_TRUE(OpenFarm(*harness, server, FirstRunTerms::Accept));
    }

    // The world's player opens as one who has not finished the first run.
    void UseAPlayerStillInTheFirstRun() { server.SetAnswer("flag:data", PlayerDataStillInTheFirstRun()); }

    // The farm opened, then every transfer and connectivity check after it
    // going to the stand-in alone.
    void OpenTheFarmOnTheStandIn(FirstRunTerms terms = FirstRunTerms::Accept) {
        OpenTheFarm(terms);
        if (!::testing::Test::HasFatalFailure()) {
            StandInClient::Connect(server);
        }
    }

    // Time goes by without frames, on both peers alike (OpenFarm makes the
    // stand-in follow the client's clock), then a frame runs. Answers still
    // out come in first, or the jump would spend their wait and the client
    // would send them again; one the stand-in holds on purpose is given up
    // on after a short bound.
    void PassSeconds(long long seconds) {
        StandInClient::AwaitTransfers(std::chrono::seconds(2));
        harness->AdvanceRealtime(static_cast<double>(seconds));
        harness->Step();
    }

    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    TempFolder folder;
    testserver::TestServer server{SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<FrameHarness> harness;
};

}  // namespace testsupport
