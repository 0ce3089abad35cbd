// The server turning down one of the farm's first loads during the cold
// start: the error window opens over the preloader, asks for the refused
// load again under the retry rule, then offers a restart, and the restart
// reaches the farm once the server answers again.
#include "app/lib/ClientApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageDecoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/ClientRunFixture.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using AppTestShared::World;

// One of the farm's first loads, as the stand-in routes it.
struct Load {
    const char* name;
    const char* route;
};

const Load kLoads[] = {
    {"Inventory", "Sklad/get_sklad"}, {"Quests", "Tasks/get_data"}, {"Map", "flag:data"},
    {"Chef", "Chef/get"},             {"Catalogue", "Shop/get"},
};

// How often the stand-in was asked for the route, alone or inside a batch.
int TimesAsked(const testserver::TestServer& server, const std::string& route) {
    const auto matches = [&route](const testserver::RecordedRequest& r) {
        return r.command == route || (!r.flag.empty() && "flag:" + r.flag == route);
    };
    int count = 0;
    for (const auto& request : server.Requests()) {
        count += matches(request) ? 1 : 0;
        for (const auto& member : request.batchMembers) {
            count += matches(member) ? 1 : 0;
        }
    }
    return count;
}

class ColdStart : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder_.Path());
        engine::StoredSettings::Open(folder_.Path() / "settings.json");
        ClientReset::ResetAll();
        server.SetRememberRequestIds(true);
        ASSERT_TRUE(server.Start());
        MainManager::SetBuiltInServerList({server.BaseUrl() + "/"});
        engine::SceneManager::RegisterScene(ClientApp::kFarmSceneName,
                                            [](engine::Scene& scene) { ClientApp::BuildFarmScene(scene); });
    }

    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    // Frames until the condition holds, letting the transfers progress;
    // bounded so a start that never gets there fails instead of hanging.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 60000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            engine::HttpClient::Wait(1);
            harness->Step();
        }
        return done();
    }

    static bool FarmOpen() {
        const MainManager* root = MainManager::Singleton();
        return root != nullptr && root->isInited;
    }

    static bool AsksForRestart() {
        const UIManager* ui = UIManager::Singleton();
        return ui != nullptr && ui->isErrorReloadGame;
    }

    testsupport::TempFolder folder_{"cold-start-refusals"};
    testserver::TestServer server{World()};
    std::unique_ptr<testsupport::FrameHarness> harness;
};

class ColdStartRefusals : public ColdStart, public testing::WithParamInterface<Load> {};

TEST_P(ColdStartRefusals, ErrorWindowAsksAgainThenOffersARestartThatReachesTheFarm) {
    const Load& load = GetParam();
    server.Script(load.route, testserver::Behaviour{.refused = true});
    ASSERT_EQ(engine::SceneManager::LoadScene(ClientApp::kFarmSceneName), engine::SceneResult::Ok);

    ASSERT_TRUE(StepUntil(AsksForRestart)) << "asked " << TimesAsked(server, load.route) << " times";
    const int retries = MainManager::settings->connection_retry_times;
    ASSERT_EQ(retries, 2);  // the default world's rule
    // The first ask and one more per allowed retry, then nothing more.
    EXPECT_EQ(TimesAsked(server, load.route), 1 + retries);
    harness->Step(30);
    EXPECT_EQ(TimesAsked(server, load.route), 1 + retries);
    EXPECT_FALSE(FarmOpen());

    // The player sees the window with its restart offer and the error log
    // went to the server once.
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(ui->errorUI);
    EXPECT_TRUE(ui->errorUI->activeInHierarchy());
    ASSERT_TRUE(ui->m_ErrorButton);
    EXPECT_TRUE(ui->m_ErrorButton->gameObject().activeInHierarchy());
    ASSERT_TRUE(ui->errorUITileText);
    EXPECT_EQ(ui->errorUITileText->text(), LocalizationManager::GetText("ERROR_WINDOW_TITLE"));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("/save_log.php").empty(); }, 3000));
    const auto logs = server.RequestsTo("/save_log.php");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].Param("connection_retry_times"), std::optional<std::string>(std::to_string(retries)));
    EXPECT_EQ(logs[0].Param("MainManager.isInitialized"), std::optional<std::string>("False"));
    EXPECT_FALSE(WWWRepeatRequestManager::Singleton().HasHeldForErrorWindow());

    // The server answers again; the restart starts from the beginning and
    // opens the farm, with the window gone.
    server.ClearScripts();
    ASSERT_TRUE(ui->m_ErrorButton->Press());
    ASSERT_TRUE(StepUntil(FarmOpen));
    UIManager* fresh = UIManager::Singleton();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isErrorReloadGame);
    EXPECT_FALSE(fresh->errorUI && fresh->errorUI->activeSelf());
    // A refused load was never executed, so the farm's own one was the first.
    int executed = 0;
    for (const auto& request : server.Executed()) {
        executed += request.command == load.route || "flag:" + request.flag == load.route ? 1 : 0;
    }
    EXPECT_GE(executed, 1);
}

INSTANTIATE_TEST_SUITE_P(FirstLoads, ColdStartRefusals, testing::ValuesIn(kLoads),
                         [](const testing::TestParamInfo<Load>& info) { return std::string(info.param.name); });

// Two of the first loads refused together: each refusal has its own tries,
// so neither is given up before the retry rule's bound because of the other.
TEST_F(ColdStartRefusals, TwoRefusalsCountTheirTriesApart) {
    server.Script("Sklad/get_sklad", testserver::Behaviour{.refused = true});
    server.Script("Chef/get", testserver::Behaviour{.refused = true});
    ASSERT_EQ(engine::SceneManager::LoadScene(ClientApp::kFarmSceneName), engine::SceneResult::Ok);
    ASSERT_TRUE(StepUntil(AsksForRestart));
    const int retries = MainManager::settings->connection_retry_times;
    const int inventory = TimesAsked(server, "Sklad/get_sklad");
    const int chef = TimesAsked(server, "Chef/get");
    EXPECT_LE(inventory, 1 + retries);
    EXPECT_LE(chef, 1 + retries);
    // The window gave up because one of them used all its own tries.
    EXPECT_EQ(std::max(inventory, chef), 1 + retries) << inventory << " " << chef;
    server.ClearScripts();
    ASSERT_TRUE(UIManager::Singleton()->m_ErrorButton->Press());
    ASSERT_TRUE(StepUntil(FarmOpen));
}

// The world's answer to a route, changed by `edit`, as the stand-in's body.
std::string EditedAnswer(const std::string& file, const std::function<void(engine::JSONNode&)>& edit) {
    std::ifstream in(World() / file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine::JSONNode answer = engine::JSONNode::Parse(text);
    edit(answer);
    return answer.ToString();
}

struct BadData {
    const char* name;
    const char* route;
    const char* file;
    std::function<void(engine::JSONNode&)> edit;
};

const BadData kBadData[] = {
    {"NoMapMain", "flag:data", "flags/data.json", [](engine::JSONNode& a) { a["map"].Remove("main"); }},
    {"MapNotAnObject", "flag:data", "flags/data.json", [](engine::JSONNode& a) { a["map"] = engine::JSONNode("map"); }},
    {"NoProfile", "flag:data", "flags/data.json", [](engine::JSONNode& a) { a.Remove("profile"); }},
    {"NoSiloBarn", "Shop/get", "commands/Shop/get.json", [](engine::JSONNode& a) { a.Remove("silo_barn"); }},
};

// Start-up data the farm cannot be built from has no request to ask again:
// the error window offers the restart at once, and the restart reaches the
// farm once the data is whole.
class ColdStartBadData : public ColdStart, public testing::WithParamInterface<BadData> {};

TEST_P(ColdStartBadData, OffersTheRestartThatReachesTheFarm) {
    const BadData& bad = GetParam();
    server.Script(bad.route, testserver::Behaviour{.body = EditedAnswer(bad.file, bad.edit)});
    ASSERT_EQ(engine::SceneManager::LoadScene(ClientApp::kFarmSceneName), engine::SceneResult::Ok);
    ASSERT_TRUE(StepUntil(AsksForRestart));
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::BadData);
    UIManager* ui = UIManager::Singleton();
    EXPECT_TRUE(ui->errorUI->activeInHierarchy());
    EXPECT_TRUE(ui->m_ErrorButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(FarmOpen());

    server.ClearScripts();
    ASSERT_TRUE(ui->m_ErrorButton->Press());
    ASSERT_TRUE(StepUntil(FarmOpen));
    EXPECT_FALSE(UIManager::Singleton()->isErrorReloadGame);
}

INSTANTIATE_TEST_SUITE_P(StartUpData, ColdStartBadData, testing::ValuesIn(kBadData),
                         [](const testing::TestParamInfo<BadData>& info) { return std::string(info.param.name); });

// A refusal that clears on the window's first retry: the window hides again
// by itself and the start goes on to the farm without a restart.
TEST_F(ColdStartRefusals, RefusalThatClearsOnTheRetryHidesTheWindowAndOpensTheFarm) {
    server.Script("Sklad/get_sklad", testserver::Behaviour{.refused = true, .failuresBeforeSuccess = 1});
    ASSERT_EQ(engine::SceneManager::LoadScene(ClientApp::kFarmSceneName), engine::SceneResult::Ok);
    bool windowSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        const UIManager* ui = UIManager::Singleton();
        windowSeen = windowSeen || (ui != nullptr && ui->errorUI && ui->errorUI->activeSelf());
        return FarmOpen();
    }));
    EXPECT_TRUE(windowSeen);
    EXPECT_EQ(TimesAsked(server, "Sklad/get_sklad"), 2);
    UIManager* ui = UIManager::Singleton();
    EXPECT_FALSE(ui->isErrorReloadGame);
    EXPECT_FALSE(ui->errorUI->activeSelf());
    EXPECT_EQ(ui->m_ErrorFixes, 0);
    EXPECT_TRUE(server.RequestsTo("/save_log.php").empty());
}

// The client itself, drawn off-screen: the run ends at the window, naming
// what it gave up on, and its last frame shows the window over the preloader.
class ColdStartRefusalRun : public testsupport::ClientRunFixture<> {
protected:
    ColdStartRefusalRun() : ClientRunFixture("cold-start-refusal-run", 200) {}
};

TEST_F(ColdStartRefusalRun, EndsAtTheWindowAndItsLastFrameShowsIt) {
    testserver::TestServer server(World());
    ASSERT_TRUE(server.Start());
    server.Script("Sklad/get_sklad", testserver::Behaviour{.refused = true});
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.maxFrames = 100000;
    options.stallSeconds = 20;
    options.screenshot = folder_.Path() / "error-window.png";
    unsetenv("DISPLAY");
    ClientApp app(options);
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), ClientApp::kExitUnfinished);
    EXPECT_NE(out.str().find("cold start failed: the error window asks for a restart; waited for command "
                             "Sklad/get_sklad"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("no progress for"), std::string::npos) << out.str();

    std::ifstream in(options.screenshot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const engine::ImageDecodeResult decoded = engine::ImageDecoder::Decode(bytes);
    ASSERT_TRUE(decoded) << engine::ImageErrorName(decoded.error);
    const engine::DecodedImage& frame = *decoded.image;
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        std::filesystem::copy_file(options.screenshot, std::filesystem::path(keep).parent_path() / "error-window.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto at = [&frame](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
        return std::array<int, 3>{frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
    };
    const int cx = frame.width / 2;
    const int cy = frame.height / 2;
    // The panel's parchment in the middle, above the button.
    const auto panel = at(cx - 250, cy - 20);
    EXPECT_GT(panel[0], 170);
    EXPECT_GT(panel[0], panel[2] + 20);
    // The green restart button low on the panel.
    const auto button = at(cx - 120, cy + frame.height * 195 / 1080);
    EXPECT_GT(button[1], button[0]);
    EXPECT_GT(button[1], button[2] + 40);
    // Around the panel the preloader is darkened by the veil.
    const auto corner = at(20, 20);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 110);
    // No HUD under the preloader: where the coins counter and the bottom
    // buttons sit, the veil is as plain as on the empty left of the panel.
    const auto plain = at(frame.width * 200 / 1280, frame.height * 420 / 720);
    for (const auto& [x, y] : {std::pair{frame.width * 34 / 1280, frame.height * 60 / 720},
                               std::pair{frame.width * 100 / 1280, frame.height * 660 / 720},
                               std::pair{frame.width * 1200 / 1280, frame.height * 640 / 720}}) {
        const auto p = at(x, y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], plain[i], 12) << "at " << x << "," << y;
        }
    }
    // The title's ink: dark letters on the parchment's upper band.
    int ink = 0;
    for (int y = cy - frame.height * 230 / 1080; y < cy - frame.height * 160 / 1080; ++y) {
        for (int x = cx - 300; x < cx + 300; ++x) {
            const auto p = at(x, y);
            ink += p[0] < 140 && p[1] < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 200);
}

}  // namespace
