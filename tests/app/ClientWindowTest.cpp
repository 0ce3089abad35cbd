#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/ClientApp.h"
#include "engine/core/Application.h"
#include "engine/core/Subscription.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/AppTestShared.h"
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


// The farm as the client opens it, past the cold start.
bool ColdStartEnded() {
    return MainManager::isInitialized() || MainManager::farmInitOutcome == MainManager::FarmInitOutcome::FirstRun;
}

using AppTestShared::ReturningPlayerData;

SDL_Window* ClientWindow() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; window == nullptr && id < 64; ++id) {
        window = SDL_GetWindowFromID(id);
    }
    return window;
}

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_Window* window = ClientWindow();
    e.key.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&e);
}

// The left button at a point of the drawable area (bottom-left origin), as
// the window system delivers it.
void PushButton(engine::Vector2 screen, int height, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(screen.x);
    e.button.y = height - static_cast<int>(screen.y);
    SDL_Window* window = ClientWindow();
    e.button.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&e);
}

// The world's game settings with the quit that first unloads the farm scene.
std::string SettingsThatUnloadTheSceneToQuit() {
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["quit_params"]["type"] = "unload_scene";
    return settings.dump();
}

struct PlayCase {
    const char* name;
    bool returningPlayer;  // else a first run: the cold start ends on the terms window
    bool quitUnloadsTheScene;
    ClientApp::Report::Leave left;
    const char* end;        // the cold start's end as the summary names it
    const char* playLine;   // how the summary's play line ends
};

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

class PlayingInTheWindow : public ClientWindowTest, public ::testing::WithParamInterface<PlayCase> {};

// With a window the run goes on after the cold start until the player
// leaves: by closing the window, or through the farm's close-game dialog (the
// back key opens it, its OK button quits).
TEST_P(PlayingInTheWindow, GoesOnAfterTheColdStartUntilThePlayerLeaves) {
    const PlayCase& c = GetParam();
    using Leave = ClientApp::Report::Leave;
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    if (c.returningPlayer) {
        server.SetAnswer("flag:data", ReturningPlayerData());
    }
    if (c.quitUnloadsTheScene) {
        server.SetAnswer("/game_settings.php", SettingsThatUnloadTheSceneToQuit());
    }
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.headless = false;
    options.width = 320;
    options.height = 240;
    // Only a bound on a fault: with a window the client sets no budget of
    // its own (FrameBudget.OnlyAHeadlessRunHasOneOfItsOwn) and runs until the player leaves.
    options.maxFrames = 100000;

    std::int64_t frame = 0;
    std::int64_t endedOn = -1;
    std::int64_t leftOn = -1;
    std::int64_t pressedOn = -1;
    bool dialogShown = false;
    engine::Vector2 pressedAt{};
    engine::Subscription hand = engine::Application::BeforeUpdate().Subscribe([&] {
        ++frame;
        if (endedOn < 0) {
            if (ColdStartEnded()) {
                endedOn = frame;
            }
            return;
        }
        if (leftOn >= 0) {
            if (pressedOn >= 0 && frame == pressedOn + 1) {
                PushButton(pressedAt, options.height, false);
            }
            return;
        }
        // A while of the farm first.
        if (frame < endedOn + 100) {
            return;
        }
        if (c.left == Leave::WindowClosed) {
            leftOn = frame;
            PushClose(false);
            return;
        }
        // The back key, then the dialog's OK button once it is up.
        const UIManager* ui = UIManager::Singleton();
        MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
        if (!dialogShown) {
            if (frame % 20 == 0) {
                PushKey(SDLK_ESCAPE, true);
            } else if (frame % 20 == 1) {
                PushKey(SDLK_ESCAPE, false);
            }
            dialogShown = dialog != nullptr && ui->currentShowingBaseUIName() == dialog->gameObject().name();
            return;
        }
        engine::Button* ok = dialog->okButton.Get();
        if (ok == nullptr || !ok->gameObject().activeInHierarchy() || frame % 60 != 0) {
            return;  // its show animation runs a few frames
        }
        const auto corners = engine::RectTransform::Of(ok->gameObject())->GetWorldCorners();
        pressedAt = engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        leftOn = frame;
        pressedOn = frame;
        PushButton(pressedAt, options.height, true);
    });
    ClientApp app(options);
    std::ostringstream out;
    const int code = app.Run(out);
    hand = {};

    ASSERT_GT(endedOn, 0) << out.str();
    ASSERT_GT(leftOn, 0) << "the run ended before the player left\n" << out.str();
    EXPECT_NE(app.report().left, Leave::FrameBudget) << out.str();
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_EQ(app.report().end, c.end) << out.str();
    EXPECT_TRUE(app.report().played);
    EXPECT_EQ(app.report().left, c.left) << out.str();
    EXPECT_EQ(app.report().windowClosed, c.left == Leave::WindowClosed);
    // The frames after the end were the farm's, each counted once.
    EXPECT_GE(app.report().playedFrames, app.report().frames - endedOn - 1);
    EXPECT_LE(app.report().playedFrames, app.report().frames - endedOn + 1);
    EXPECT_NE(out.str().find("cold start: " + std::string(c.end) + " after "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("played " + std::to_string(app.report().playedFrames) +
                             " frames after the cold start; " + c.playLine + "\n"),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(std::filesystem::exists(options.dataFolder / ClientApp::kMissingContentFile));
    // The summary holds, with the farm scene gone too.
    EXPECT_EQ(app.report().server, server.BaseUrl() + "/");
    EXPECT_GT(app.report().windowsRegistered, 0);
    EXPECT_GT(app.report().mapObjectsPlaced, 0);
    if (c.quitUnloadsTheScene) {
        EXPECT_EQ(MainManager::Singleton(), nullptr) << "the farm scene was unloaded before the quit";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayingInTheWindow,
    ::testing::Values(PlayCase{"FirstRunWindowClosedOnTheTermsWindow", false, false,
                               ClientApp::Report::Leave::WindowClosed,
                               "farm initialised (first run: terms window shown)", ClientApp::kWindowClosedEnd},
                      PlayCase{"ReturningPlayerLeavesThroughTheCloseGameDialog", true, false,
                               ClientApp::Report::Leave::LeftTheGame, "farm initialised", ClientApp::kLeftTheGameEnd},
                      PlayCase{"ReturningPlayerLeavesThroughTheDialogThatUnloadsTheFarm", true, true,
                               ClientApp::Report::Leave::LeftTheGame, "farm initialised", ClientApp::kLeftTheGameEnd}),
    [](const ::testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

// A window sets no frame budget of its own; the command line's still holds.
TEST(FrameBudget, OnlyAHeadlessRunHasOneOfItsOwn) {
    struct Case {
        std::optional<std::int64_t> asked;
        bool window;
        std::optional<std::int64_t> budget;
    };
    const Case cases[] = {{std::nullopt, false, ClientOptions::kHeadlessFrameBudget},
                          {std::nullopt, true, std::nullopt},
                          {50, false, 50},
                          {50, true, 50}};
    for (const Case& c : cases) {
        ClientOptions options;
        options.maxFrames = c.asked;
        EXPECT_EQ(ClientApp::FrameBudget(options, c.window), c.budget) << c.window;
    }
}

// A cold start that can never end says so and ends the run with a window
// too, instead of leaving a window that tells nothing; an explicit frame
// budget still ends a window's run.
TEST_F(ClientWindowTest, AStallAndAnExplicitBudgetStillEndTheRun) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    // The data request outlasts the stall bound, and the bound outlasts the
    // steps before it even on a loaded machine under the sanitizers.
    testserver::Behaviour never;
    never.delayMs = 8000;
    server.Script("flag:data", never);
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.headless = false;
    options.width = 320;
    options.height = 240;
    options.stallSeconds = 4;
    {
        ClientApp app(options);
        std::ostringstream out;
        EXPECT_EQ(app.Run(out), ClientApp::kExitUnfinished) << out.str();
        EXPECT_EQ(app.report().end, "stalled");
        EXPECT_FALSE(app.report().played);
        EXPECT_EQ(app.report().left, ClientApp::Report::Leave::ColdStartEnd);
        EXPECT_NE(out.str().find("no progress for 4 s; waited for request data"), std::string::npos) << out.str();
    }
    TearDown();
    SetUp();
    options.stallSeconds = 0;
    options.maxFrames = 50;
    ClientApp app(options);
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), ClientApp::kExitUnfinished) << out.str();
    EXPECT_EQ(app.report().frames, 50);
    EXPECT_EQ(app.report().left, ClientApp::Report::Leave::FrameBudget);
    EXPECT_NE(out.str().find("did not end within 50 frames"), std::string::npos) << out.str();
}

}  // namespace
