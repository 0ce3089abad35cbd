#include "app/lib/ClientApp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/FPSCounterMain.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientRunFixture.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

class ClientAppTest : public testsupport::ClientRunFixture<> {
protected:
    ClientAppTest() : ClientRunFixture("client-app", 0) {}
    // The client makes its data folder itself.
    const std::filesystem::path dataFolder = folder_.Path() / "data";
};

TEST_F(ClientAppTest, ColdStartRunsThroughTheChainPastADeadHost) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {"http://127.0.0.1:1/", server.BaseUrl() + "/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 5000000;
    options.stopAfterChain = true;

    ClientApp app(options);
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0) << out.str();
    EXPECT_TRUE(app.report().farmSceneRan);
    EXPECT_TRUE(app.report().chainFinished);
    // The farm scene holds the kept scene switcher that restarts and travels go through.
    EXPECT_NE(ExpeditionSceneSwitcher::Singleton(), nullptr);
    // The root holds the running frame-rate meter.
    ASSERT_NE(MainManager::Singleton(), nullptr);
    ASSERT_TRUE(MainManager::Singleton()->fpsCounter);
    EXPECT_TRUE(MainManager::Singleton()->fpsCounter->isStarted());
    EXPECT_EQ(app.report().server, server.BaseUrl() + "/");
    EXPECT_NE(out.str().find("reached the game server"), std::string::npos);
    EXPECT_NE(out.str().find("%"), std::string::npos);  // the bar was drawn
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "settings.json"));
}

TEST_F(ClientAppTest, RunEndsWithWhatItReachedThatIsNotInTheClient) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    NotInClient::ResetStaticParams();
    // A list left by an earlier run is replaced, not added to.
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / ClientApp::kMissingContentFile) << "an earlier run's list\n";
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 5000000;

    ClientApp app(options);
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0) << out.str();
    // Unbuilt owners of every phase: the resets, the settings' hand-over,
    // the loading chain, the farm build's first loads and its end.
    const std::vector<std::string> expected = {
        "GameAnalytics::InitParams", "GameAnalytics::InitializeTrackers"};
    const auto& listed = app.report().notInClient;
    // The list goes to a file in the data folder; the terminal gets one line
    // with the counts and the file's name.
    const std::filesystem::path file = dataFolder / ClientApp::kMissingContentFile;
    EXPECT_EQ(app.report().missingContentFile, file);
    std::ifstream in(file);
    const std::string listing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& label : expected) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), label), listed.end()) << label;
        EXPECT_NE(listing.find("\n  " + label + "\n"), std::string::npos) << label;
        EXPECT_EQ(out.str().find(label), std::string::npos) << label << " is in the file, not the terminal";
    }
    EXPECT_EQ(listing, ClientApp::MissingContentText(app.report()));
    EXPECT_EQ(listing.find("an earlier run"), std::string::npos);
    EXPECT_NE(listing.find("\nnot in the client (" + std::to_string(listed.size()) + "):\n"), std::string::npos);
    EXPECT_NE(listing.find("\npictures (" + std::to_string(app.report().missingPictures.size()) + "):\n"),
              std::string::npos);
    EXPECT_NE(listing.find("\ntexts (" + std::to_string(app.report().missingTexts.size()) + "):\n"),
              std::string::npos);
    EXPECT_NE(listing.find("\nsounds (" + std::to_string(app.report().missingSounds.size()) + "):\n"),
              std::string::npos);
    // The default world has every sound the run asked for, the farm's loop first.
    EXPECT_TRUE(app.report().missingSounds.empty()) << ClientApp::MissingContentText(app.report());
    EXPECT_NE(out.str().find("\nnot in the client: " + std::to_string(listed.size()) + ", missing pictures: " +
                             std::to_string(app.report().missingPictures.size()) + ", missing texts: " +
                             std::to_string(app.report().missingTexts.size()) + ", missing sounds: " +
                             std::to_string(app.report().missingSounds.size()) + " (listed in " + file.string() +
                             ")\n"),
              std::string::npos)
        << out.str();
    // Headless, the cold start's end is the run's end.
    EXPECT_FALSE(app.report().played);
    EXPECT_EQ(app.report().left, ClientApp::Report::Leave::ColdStartEnd);
    // The farm opened: no wait on a feature that is not there held it.
    EXPECT_TRUE(app.report().farmInitialized) << out.str();
    // Every window of the table, and the visit curtain, started under the
    // bar's window stage and can be shown by name (the HUD's toast slots and
    // its capacity bar too).
    EXPECT_EQ(app.report().windowsRegistered,
              static_cast<int>(UIWindowTable::Rows().size()) + 1 + UIWindowTable::HudNotificationSlotCount + 1);
    EXPECT_NE(out.str().find("windows registered: " + std::to_string(app.report().windowsRegistered)), std::string::npos);
    EXPECT_GT(app.report().windowsStartingProgress, app.report().windowStageBegin);
    EXPECT_LE(app.report().windowsStartingProgress, app.report().windowStageEnd + 1e-6f);
    EXPECT_GE(app.report().progress, app.report().windowStageEnd);
    // The farm's map was placed under the bar's map stage, and the stage was
    // full once it stood, before the windows started.
    EXPECT_NEAR(app.report().mapPlacedProgress, app.report().mapStageEnd, 1e-6f) << out.str();
    EXPECT_LT(app.report().mapStageEnd, app.report().windowStageEnd);
    if (app.report().mapPlacingProgress >= 0.f) {
        EXPECT_GE(app.report().mapPlacingProgress, app.report().mapStageBegin);
        EXPECT_LE(app.report().mapPlacingProgress, app.report().mapStageEnd + 1e-6f);
    }
    EXPECT_NE(out.str().find("map objects placed: " + std::to_string(app.report().mapObjectsPlaced)), std::string::npos);
}

TEST_F(ClientAppTest, TheFarmsMapIsPlacedOverFramesUnderTheBarsMapStage) {
    // The default world with forty fields on the player's map, and the field
    // template among the client's built-in resources.
    const std::filesystem::path world = folder_.Path() / "world";
    std::filesystem::copy(testsupport::SourceDir() / "tools/testserver/worlds/default", world,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path dataFile = world / "flags/data.json";
    std::ifstream in(dataFile);
    engine::JSONNode data = engine::JSONNode::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    in.close();
    engine::JSONNode main = engine::JSONNode::Object();
    for (int i = 0; i < 40; ++i) {
        engine::JSONNode item = engine::JSONNode::Object();
        item["sname"] = "field";
        item["x"] = 2 * (i % 8);
        item["y"] = 2 * (i / 8);
        main["field_" + std::to_string(i)] = item;
    }
    data["map"]["main"] = main;
    std::ofstream(dataFile) << data.ToString();
    std::filesystem::create_directories(folder_.Path() / "resources/Prefabs");
    std::ofstream(folder_.Path() / "resources/Prefabs/field.prefab")
        << R"({"name": "field", "components": ["BaseMapObjectBehaviour"],
               "children": [{"name": "MapObject", "components": ["MapObjectBehaviour", "FieldBehaviour"]}]})";
    engine::Resources::SetRoot(folder_.Path() / "resources");

    testserver::TestServer server(world);
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 5000000;
    ClientApp app(options);
    std::ostringstream out;
    ASSERT_EQ(app.Run(out), 0) << out.str();
    engine::Resources::ResetStaticParams();
    ASSERT_TRUE(app.report().farmInitialized) << out.str();
    // Some frames ended with the map half placed, the bar inside its stage.
    EXPECT_GT(app.report().mapPlacingProgress, app.report().mapStageBegin) << out.str();
    EXPECT_LT(app.report().mapPlacingProgress, app.report().mapStageEnd);
    EXPECT_NEAR(app.report().mapPlacedProgress, app.report().mapStageEnd, 1e-6f);
    // The 40 fields, and the world's locked land zones with their signs,
    // hurdles and chests generated around them.
    EXPECT_GT(app.report().mapObjectsPlaced, 40);
    EXPECT_NE(out.str().find("map objects placed: " + std::to_string(app.report().mapObjectsPlaced) + "\n"),
              std::string::npos);
}

TEST_F(ClientAppTest, TheFarmsRegistryHostsTheStateGraphicsClosesTheirTooltipAndSetsTheDragThreshold) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    // A screen of 160 dots per inch: the settings' 0.3 cm are 19 pixels.
    engine::Screen::SetDpi(160.0f);
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 5000000;
    ClientApp app(options);
    std::ostringstream out;
    ASSERT_EQ(app.Run(out), 0) << out.str();
    ASSERT_TRUE(app.report().farmInitialized) << out.str();

    UIManager* windows = UIManager::Singleton();
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(windows->isInitialized());
    EXPECT_FLOAT_EQ(engine::EventSystem::pixelDragThreshold(), 19.0f);
    // Installed once the farm scene loaded, with the tooltip on the registry's canvas.
    EXPECT_EQ(TargetUIBehaviour::objectForTargetCoroutines.Get(),
              static_cast<TargetUIBehaviour::ITargetUI*>(windows));
    EXPECT_EQ(CountUIBehaviour::objectForTargetCoroutines(), windows);
    HintUIBehaviour* hint = windows->hintUI.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(HintUIBehaviour::Current(), hint);
    EXPECT_EQ(hint->uiCanvas.Get(), windows->canvas.Get());
    EXPECT_EQ(hint->canvasRectTransform.Get(), windows->canvasRectTransform.Get());

    // A press that ends closes the open tooltip through the scene's host.
    engine::GameObject* control = windows->canvas->gameObject().CreateChild("Control");
    auto* state = control->AddComponent<TargetUIBehaviour>();
    int hidden = 0;
    state->OnHintShow = [] {};
    state->OnHintHide = [&hidden] { ++hidden; };
    state->SetState(TargetUIBehaviour::State::Pressed);
    hint->gameObject().SetActive(true);
    hint->frameDelayCounter = 0;
    state->SetState(TargetUIBehaviour::State::Normal);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    EXPECT_EQ(hint->frameDelayCounter, hint->frameDelayMax) << "closed by its own deactivation";
    EXPECT_EQ(hidden, 2) << "once as the press began, once as it ended";
}

TEST_F(ClientAppTest, BundlesDownloadedOnceAreTakenFromTheCacheAfterARestart) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 5000000;
    const auto bundleRequests = [&server] {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.path.find("/assetsbundle") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    std::ostringstream first;
    {
        ClientApp app(options);
        ASSERT_EQ(app.Run(first), 0) << first.str();
        EXPECT_TRUE(app.report().farmInitialized) << first.str();
        EXPECT_GT(app.report().bundlesLoaded, 0) << first.str();
    }
    const std::size_t downloaded = bundleRequests();
    EXPECT_GT(downloaded, 0u);

    TearDown();
    SetUp();
    std::ostringstream second;
    ClientApp app(options);
    ASSERT_EQ(app.Run(second), 0) << second.str();
    EXPECT_TRUE(app.report().farmInitialized) << second.str();
    EXPECT_GT(app.report().bundlesLoaded, 0);
    EXPECT_EQ(bundleRequests(), downloaded);  // nothing fetched again
}

TEST_F(ClientAppTest, NewerReleaseAnnouncedByTheSettingsEndsInTheUpdateOutcome) {
    const std::filesystem::path world = testsupport::SourceDir() / "tools/testserver/worlds/default";
    testserver::TestServer server(world);
    ASSERT_TRUE(server.Start());
    std::ifstream in(world / "endpoints/game_settings.php");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::JSONNode settings = engine::JSONNode::Parse(text);
    ASSERT_TRUE(settings.IsObject());
    settings["settings"]["release_version"] = MainManager::VERSION_CODE + 1;
    server.SetAnswer("/game_settings.php", settings.ToString());

    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 5000000;
    ClientApp app(options);
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0) << out.str();
    EXPECT_FALSE(app.report().farmInitialized);
    EXPECT_EQ(app.report().end, "a newer release is required (update window)") << out.str();
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::NewerRelease);
}

// The game host checks every signature against its own prefix; the client
// signs with the one it was configured with (command line, or the stored
// settings over it) and never writes it to the log.
TEST_F(ClientAppTest, SigningPrefixComesFromTheConfigurationAndStaysOutOfTheLog) {
    struct Case {
        const char* name;
        std::string commandLine;
        std::string stored;  // empty: no stored prefix
        std::string serverPrefix;
    };
    const std::vector<Case> cases = {
        {"built-in", "", "", testserver::TestServer::kDefaultHashPrefix},
        {"command line", "cli-prefix-5c1f0e", "", "cli-prefix-5c1f0e"},
        {"stored over command line", "cli-prefix-5c1f0e", "stored-prefix-a83d21", "stored-prefix-a83d21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
        server.SetSignatureCheck(true);
        server.SetHashPrefix(c.serverPrefix);
        ASSERT_TRUE(server.Start());
        std::filesystem::remove_all(dataFolder);
        if (!c.stored.empty()) {
            std::filesystem::create_directories(dataFolder);
            engine::StoredSettings::Open(dataFolder / "settings.json");  // false: no file yet
            engine::StoredSettings::SetString(WWWRequestManager::KEY_HASH_PREFIX, c.stored);
            ASSERT_TRUE(engine::StoredSettings::Save());
            engine::StoredSettings::ResetStaticParams();
        }
        std::vector<std::string> lines;
        engine::Log::SetSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        ClientOptions options;
        options.serverUrls = {server.BaseUrl() + "/"};
        options.dataFolder = dataFolder;
        options.maxFrames = 5000000;
        options.stopAfterChain = true;
        options.hashPrefix = c.commandLine;
        options.logLevel = engine::LogLevel::Debug;
        ClientApp app(options);
        std::ostringstream out;
        EXPECT_EQ(app.Run(out), 0) << out.str();
        EXPECT_TRUE(app.report().chainFinished) << out.str();
        engine::Log::SetSink({});
        // Every signed game request carries the hash of the server's prefix.
        std::size_t signedRequests = 0;
        for (const auto& request : server.Requests()) {
            const std::size_t at = request.query.find("&hash=");
            if (request.path != "/over_http.php" || at == std::string::npos) {
                continue;
            }
            ++signedRequests;
            EXPECT_EQ(request.query.substr(at + 6), engine::Crypto::Md5Hex(c.serverPrefix + request.query.substr(0, at)))
                << request.query;
        }
        EXPECT_GT(signedRequests, 0u);
        EXPECT_GT(lines.size(), 0u);
        for (const std::string& line : lines) {
            for (const std::string& prefix : {c.commandLine, c.stored}) {
                if (!prefix.empty()) {
                    ASSERT_EQ(line.find(prefix), std::string::npos) << line;
                }
            }
        }
        TearDown();
        SetUp();
    }
    WWWRequestManager::SetBuiltInHashPrefix("");
}

// A whole run greets the socket server under the player's id and, at its
// exit, leaves with a closing frame rather than a dropped connection.
TEST_F(ClientAppTest, RunEndsWithTheSocketsClosingFrame) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 5000000;
    ClientApp app(options);
    std::ostringstream out;
    ASSERT_EQ(app.Run(out), 0) << out.str();
    EXPECT_EQ(server.SocketGreetings().size(), 1u) << out.str();
    // The server's socket thread records the closing frame on its own time.
    EXPECT_TRUE(server.WaitForSocketClients(0, 2000));
    EXPECT_EQ(server.SocketClosesReceived(), (std::vector<std::string>{"1000 going away"})) << out.str();
}

TEST_F(ClientAppTest, NoHostAnsweringIsReportedAsFailure) {
    ClientOptions options;
    options.serverUrls = {"http://127.0.0.1:1/"};
    options.dataFolder = dataFolder;
    options.maxFrames = 100000;
    ClientApp app(options);
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 1);
    EXPECT_FALSE(app.report().reachedServer);
    EXPECT_NE(out.str().find("no game server answered"), std::string::npos);
}

}  // namespace
