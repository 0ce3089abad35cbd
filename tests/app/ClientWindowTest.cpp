#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/lib/ClientApp.h"
#include "engine/core/Application.h"
#include "engine/core/Subscription.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Xvfb.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

// The client with its window on a real X server without a screen, against
// the stand-in server; the player closes the window part way through.
class ClientWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (testsupport::Xvfb::Binary().empty()) {
            return;
        }
        server_ = new testsupport::Xvfb;
        if (!server_->Start()) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (testsupport::Xvfb::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb, installed by scripts/setup)";
        }
        ASSERT_NE(server_, nullptr) << "Xvfb did not start";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        testsupport::FrameHarness::ResetEngine();
        engine::Application::SetTargetFrameRate(0);
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
        unsetenv("SDL_VIDEODRIVER");
    }

    static testsupport::Xvfb* server_;
    testsupport::TempFolder folder_{"client-window"};
};

testsupport::Xvfb* ClientWindowTest::server_ = nullptr;

void PushClose(bool quitEvent) {
    SDL_Event e{};
    if (quitEvent) {
        e.type = SDL_QUIT;
    } else {
        // The close button of the client's own (only) window.
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; window == nullptr && id < 64; ++id) {
            window = SDL_GetWindowFromID(id);
        }
        e.window.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    }
    SDL_PushEvent(&e);
}

bool ColdStartRunning() {
    return !MainManager::isInitialized() && MainManager::coldStartOutcome == MainManager::ColdStartOutcome::Running &&
           MainManager::farmInitOutcome == MainManager::FarmInitOutcome::Running;
}

struct CloseCase {
    const char* name;
    bool quitEvent;  // SDL_QUIT, else the window's close
    // Whether the frame about to run is the one the player closes on.
    std::function<bool(std::int64_t frame)> closeNow;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class ClosingTheWindow : public ClientWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheWindow, EndsTheRunOnThatFrameThroughTheQuit) {
    const CloseCase& c = GetParam();
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.headless = false;
    options.width = 320;
    options.height = 240;
    // Far more than a whole cold start takes: a close that is not heard runs
    // on to the farm and fails the outcome below rather than hanging.
    options.maxFrames = 5000000;

    // The player's hand: before the frame's input is read, as the window
    // system would deliver it.
    std::int64_t frame = 0;
    std::int64_t closedOn = -1;
    bool runningWhenClosed = false;
    engine::Subscription hand = engine::Application::BeforeUpdate().Subscribe([&] {
        ++frame;
        if (closedOn < 0 && c.closeNow(frame)) {
            closedOn = frame;
            runningWhenClosed = ColdStartRunning();
            PushClose(c.quitEvent);
        }
    });
    ClientApp app(options);
    std::ostringstream out;
    const int code = app.Run(out);
    hand = {};

    ASSERT_GT(closedOn, 0) << "the cold start ended before the close came\n" << out.str();
    EXPECT_TRUE(runningWhenClosed);
    EXPECT_NE(out.str().find("window 320x240"), std::string::npos) << out.str();
    EXPECT_EQ(app.report().frames, closedOn) << "the frame that saw the close is the last";
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_TRUE(app.report().windowClosed);
    EXPECT_EQ(app.report().end, ClientApp::kWindowClosedEnd);
    EXPECT_FALSE(app.report().farmInitialized);
    EXPECT_EQ(code, 0) << "closing the window is a way to leave, not a failure";
    EXPECT_NE(out.str().find(ClientApp::kWindowClosedEnd), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("did not end within"), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(options.dataFolder / "settings.json")) << "the settings were still saved";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingTheWindow,
    ::testing::Values(CloseCase{"QuitOnTheFirstFrame", true, [](std::int64_t frame) { return frame == 1; }},
                      // The host has answered: the loading chain's routines
                      // are part way through their waits.
                      CloseCase{"WindowCloseWhileTheLoadingChainRuns", false,
                                [](std::int64_t) {
                                    const MainManager* root = MainManager::Singleton();
                                    return root != nullptr && !root->selectedDomainName.empty() &&
                                           ColdStartRunning();
                                }}),
    [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

}  // namespace
