// The cold start against the stand-in server on 127.0.0.1, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <locale>
#include <random>
#include <unistd.h>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/core/ApplicationQuitParams.h"
#include "engine/core/Application.h"
#include "src/core/ClientReset.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/NotInClient.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

// Runs the client's cold start in a scene stepped by hand, against a server within the test. Much
// of what the tests read is static state of the client's classes, which outlives a scene; hence
// the cleaning on both sides of each test.
class ColdStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty sink keeps the client's log out of the test output; TearDown puts the log's own
        // state back.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        // The data folder is set and the settings file opened inside the temporary folder, so
        // nothing a test stores reaches a real profile.
        engine::Paths::SetDataFolder(dataDir);
        engine::StoredSettings::Open(dataDir / "settings.json");
        Clean();
        ASSERT_TRUE(server.Start());
        // The dead host stands first on purpose: a start that simply took the first entry would
        // fail. The server is started before its address is put in the list.
        MainManager::SetBuiltInServerList({"http://127.0.0.1:1/", server.BaseUrl() + "/"});
    }

    void TearDown() override {
        // The scene goes first, so that its objects are destroyed while the static state, the
        // server and the stored settings they may use are still there. The raw pointers below
        // dangle from here on.
        harness.reset();
        Clean();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    static void Clean() { ClientReset::ResetAll(); }

    // The farm scene of the client: root, clock, windows, preloader.
    MainManager& BuildFarmScene() {
        // The scene is only put together here and no frame runs, so a test can still set fields on
        // the returned root, such as gameStartSound, before the first step starts the chain.
        engine::GameObject* ui = harness->scene().CreateObject("UI");
        window = ui->AddComponent<UIManager>();
        maintenance = harness->scene().CreateObject("Maintenance")->AddComponent<MaintenanceUIBehaviour>();
        window->maintenanceUI = maintenance;
        harness->scene().CreateObject("TimeManager")->AddComponent<TimeManager>();
        auto* preloader = harness->scene().CreateObject("Preloader")->AddComponent<PreloaderUIBehaviour>();
        root = harness->scene().CreateObject("MainManager")->AddComponent<MainManager>();
        root->startUI = preloader;
        return *root;
    }

    // Gives back whether the condition was met within the frame budget, so callers assert on it.
    // At 32 frames to the second the default of 4000 is 125 seconds of game time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        return testsupport::StandInClient::StepUntil(*harness, done, maxFrames);
    }
    // The chain's last answer starts the farm build.
    static bool ChainDone() {
        return MainManager::coldStartOutcome == MainManager::ColdStartOutcome::FarmInitializing;
    }

    // Reduces each recorded request to one name: its command if it has one, else its flag with a
    // "flag:" prefix, else the bare path. The order of arrival is kept, which is what the chain
    // test compares.
    std::vector<std::string> Commands() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) {
            // Downloads of the farm build can start as soon as the chain ends and would make the
            // length of the list depend on timing.
            if (request.path.find("file_assets") != std::string::npos) {
                continue;  // the farm build's bundle downloads
            }
            if (!request.command.empty()) {
                names.push_back(request.command);
            } else if (!request.flag.empty()) {
                names.push_back("flag:" + request.flag);
            } else {
                names.push_back(request.path);
            }
        }
        return names;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    // Declared before dataDir, which is initialised from it; members are built in the order they
    // are declared.
    testsupport::TempFolder dataFolder_{"coldstart"};
    const std::filesystem::path dataDir = dataFolder_.Path();
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    // Set by BuildFarmScene and owned by the harness's scene, never by the fixture.
    MainManager* root = nullptr;
    UIManager* window = nullptr;
    MaintenanceUIBehaviour* maintenance = nullptr;
};

TEST_F(ColdStartTest, ChainRunsInOrderPastADeadHostAndKeepsEveryAnswer) {
    MainManager& manager = BuildFarmScene();
    ASSERT_TRUE(StepUntil([] { return ChainDone(); }));

    // The second candidate was chosen, and the API address is built from it.
    EXPECT_EQ(manager.selectedDomainName, server.BaseUrl() + "/");
    EXPECT_EQ(WWWRequestManager::URL_FOR_API, server.BaseUrl() + "/201/over_http.php");
    // 60000 is what an unanswered probe leaves in the table, so any host that answered has to lie
    // below it.
    EXPECT_DOUBLE_EQ(MainManager::pingTimeDict.at("http://127.0.0.1:1/"), 60000.0);
    EXPECT_LT(MainManager::pingTimeDict.at(server.BaseUrl() + "/"), 60000.0);

    const std::vector<std::string> expected = {
        "/",  // the probe
        "/uid.php", "flag:start", "/game_settings.php", "Settings/locale", "/version.txt", "/dictionary.txt",
        "flag:data", "Shop/get", "Sklad/get_sklad", "Tasks/get_data", "Achievement/get", "Fishing/get",
        "Storybook/get", "Seasonevents/get", "Chef/get",
        // level 3: at or above both events' level (2)
        "MariusCompetition/get", "Competitionevents/get"};
    std::vector<std::string> seen = Commands();
    // The probe path and trailing slashes of commands vary; compare by prefix.
    ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(seen);
    // Starts at 1 to leave out the probe's path; the size check above still counts it. rfind with
    // position 0 looks only at the beginning of the string, so a result of 0 means "starts with".
    for (std::size_t i = 1; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].rfind(expected[i], 0), 0u) << i << ": " << seen[i];
    }
    // The answers are kept in separate nodes; one key known from each shows that none was dropped
    // or stored in another's place.
    EXPECT_TRUE(manager.m_JSONNodeConfig.HasKey("settings"));
    EXPECT_TRUE(manager.m_JSONNodeBundleData.HasKey("partition"));
    EXPECT_TRUE(manager.m_JSONNodeBundleDictData.HasKey("wildanimal_zebra"));
    EXPECT_TRUE(manager.m_JSONNodeData.HasKey("profile"));
    EXPECT_TRUE(manager.m_JSONNodeChef.HasKey("chef"));
    EXPECT_EQ(manager.m_JSONNodeBalloonSeller["event_type"].Value(), "marius_compete");
    EXPECT_EQ(manager.m_JSONNodePostman["date"]["eid"].Value(), "archi_1");
    EXPECT_EQ(manager.dataLoadingSteps, 18);
    // Eighteen steps at 10/12 each would come to 15, so the value also shows the cap at work.
    EXPECT_FLOAT_EQ(manager.preloaderValue(), 10.f);  // DATA_LOADING full, capped at its share
    EXPECT_FLOAT_EQ(manager.startUI->maxValue, 100.f);
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(MainManager::startTime.has_value());
    EXPECT_EQ(MainManager::startTime->tm_mday, 1);  // "2024-05-01 09:00:00"
    EXPECT_TRUE(MainManager::localization_inited);
    // The farm build has taken the preloader's text over.
    EXPECT_EQ(manager.startUI->loadingProgressText, LocalizationManager::GetText("PRELOADER_CONTENT_PROGRESS_TEXT", "0"));
}

// Copies the labels of the steps that ran into strings, so that a mismatch compares and prints as
// one whole list.
std::vector<std::string> Labels(ColdStartSteps::Kind kind) {
    const auto& ran = ColdStartSteps::Ran(kind);
    return {ran.begin(), ran.end()};
}

// Both lists are compared whole: a step that is added, dropped, repeated or moved fails here, and
// a wanted change to the order has to be made in these lists too.
TEST_F(ColdStartTest, ResetAndHandOverRunEveryStepInTheirFixedOrder) {
    // What an island left in the map objects registry's class-level state.
    Adventures::AdventureMapObjectsManager::hiddenMapObjectTemplateIDList = {"palm_left_by_an_island"};
    // Planted before the scene is built, so that only the cold start's own reset can take it away.
    Adventures::AdventureMapObjectsManager::slice_icon_by_count_coins = 99;
    BuildFarmScene();
    ASSERT_TRUE(StepUntil([] { return ChainDone(); }));
    const std::vector<std::string> resets = {
        "MainManager::UserData", "MainManager::BaseItem", "MainManager::Bundle", "MapObjectsManager",
        "WebViewBehaviour", "TaskEntity", "StorageEntity", "WWWRequestManager", "LocalServer",
        "TreasureIslandBehaviour", "IslandTraderBehaviour", "SanctuaryManager", "AchievementsManager",
        "AudioManager", "BankManager", "LimitsManager", "LocalizationManager", "ProfileManager", "QuestsManager",
        "SocketConnectionManager", "StoragesManager", "StoreManager", "TerrainManager", "TimeManager", "UIManager",
        "DailyBonus5DayUIBehaviour", "CoopChatUIBehaviour", "UnlockInfoUIBehaviour", "NewspaperUIBehaviour",
        "OfferRandomUIBehaviour", "OfferWithTimerUIBehaviour", "OfferWithTimerManager", "RateTheGameUIBehaviour", "TutorialUIBehaviour",
        "CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem", "TextUtil", "CoopSearchPanelUIBehaviour",
        "CoopEventLeagueStatusPanelUIBehaviour", "TutorialShowUIBehaviour", "SocialUIBehaviour",
        "ParcelOpenUIBehaviour", "HudUIBehaviour", "NewsWindowUIBehaviour", "SeasonEventManager",
        "CaptainsClubManager", "ChoosenUserAvatarData", "Adventures::AdventureMainManager", "FriendGiftInfo",
        "FriendGiftSendData", "FriendGiftReceiveData", "InstallReferrerManager", "HolidayGiftManager",
        "HelpUIBehaviour", "PerkManager", "Adventures::AdventureCompetitionEventManager"};
    EXPECT_EQ(Labels(ColdStartSteps::Kind::ResetStaticParams), resets);
    // The adventure mode's step resets the adventure managers' class-level
    // state, not only its own: the map objects registry is as a fresh
    // process has it, and the repairs' reset is asked of its owner.
    const auto& hidden = Adventures::AdventureMapObjectsManager::hiddenMapObjectTemplateIDList;
    // Looks for the planted entry instead of asking for an empty list, since the registry may hold
    // entries of its own after a reset.
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), "palm_left_by_an_island"), hidden.end());
    EXPECT_NE(Adventures::AdventureMapObjectsManager::slice_icon_by_count_coins, 99);
    EXPECT_TRUE(NotInClient::WasReached("Adventures::AdventureRepairManager::ResetStaticParams"));
    const std::vector<std::string> handOver = {
        "BaseProductionBehaviour::InitStaticValues", "GrassBehaviour::GrassCoords::ParseArray",
        "GrassBehaviour::SignCoords::ParseArray", "MapObjectBehaviour::InitStaticParams",
        "BaseEventIconUIBehaviour::animationIntervalGlobal", "MainManager::ComebackReward::ParseBonus",
        "AutoBuildingBehaviour::UpdateMapObjectsFromOfferList", "MainManager::BundleLoadParams",
        "MainManager::CheckIsChangeMapObjectPlaceByFrame", "UIManager::CheckIsChangeWindowCreateByFrame",
        "MainManager::SingleIconInsteadOfAtlasParams", "WWWRequestManager::InitParams",
        "VisitorBehaviour::Info::InitInfoParams", "TextUtil::InitCharSize",
        "Adventures::AdventureMainManager::InitStaticParamsFromSettings", "TimezoneConfig::InitParams",
        "BalloonSellerBehaviour::InitConfig", "PostmanBehaviour::InitConfig", "FriendGiftInfo::InitConfig",
        "CaptainsClubManager::InitConfigFromSettings", "NewsWindowUIBehaviour::InitConfig",
        "MainManager::ApplicationQuitParams::InitParams", "MainManager::MigrateData::InitParams",
        "MainManager::SaveServerListToPrefs", "OfferWithTimerManager::Info", "HelpUIBehaviour::Info::InitConfig",
        "ChestGiftBehaviour::InitConfig", "MainManager::AtlasSpriteData::InitConfig",
        "SocketConnectionManager::InitParams", "CoopChatUIBehaviour::CheckConnection",
        "CoopChatUIBehaviour::InitStaticParams", "SocketConnectionManager::PerSecondUpdate",
        "GameAnalytics::InitParams", "SocialUIBehaviour::maxWaitNeighborsListDataInterval",
        "PreloaderUIBehaviour::UpdateBackgroundImage"};
    EXPECT_EQ(Labels(ColdStartSteps::Kind::InitConfig), handOver);
}

// The map registry's reset takes the mine's configuration and cool-down of
// the last session away with the other outer-map buildings'.
TEST_F(ColdStartTest, TheMapRegistrysResetForgetsTheMinesSettingsAndCoolDown) {
    // Every field is given a value other than the one expected after the reset, so a field the
    // reset passes over shows up.
    OutmapMineBehaviour::info.tools = {"recipe_hammer"};
    OutmapMineBehaviour::info.interval = 600;
    OutmapMineBehaviour::info.unlock = UnlockUIBehaviour::Info({}, 3, 0);
    OutmapMineBehaviour::lastMineTime = 12345;
    // Called directly, without a scene or a frame: the resets work on static state alone.
    ColdStartSteps::RunResets();
    EXPECT_TRUE(OutmapMineBehaviour::info.tools.empty());
    EXPECT_EQ(OutmapMineBehaviour::info.interval, 0);
    EXPECT_FALSE(OutmapMineBehaviour::info.unlock);
    EXPECT_EQ(OutmapMineBehaviour::lastMineTime, 0);
}

TEST_F(ColdStartTest, BuiltOwnersAreReachedDirectlyAndTheRestReportedNotInTheClient) {
    BuildFarmScene();
    ASSERT_TRUE(StepUntil([] { return ChainDone(); }));
    // Written as a loop so that further owners can be added to the list; a label belongs here only
    // as long as nothing in the client answers for it.
    for (const char* missing : {"GameAnalytics::InitParams"}) {
        EXPECT_TRUE(NotInClient::WasReached(missing)) << missing;
    }
    // Built owners answer themselves and are never listed as missing.
    for (const auto& label : NotInClient::Labels()) {
        // npos means the label does not begin with the owner's name; a match further inside a
        // label would not count.
        EXPECT_EQ(label.rfind("SocketConnectionManager", 0), std::string::npos) << label;
        EXPECT_EQ(label.rfind("BankManager", 0), std::string::npos) << label;
        EXPECT_EQ(label.rfind("WWWRequestManager", 0), std::string::npos) << label;
        EXPECT_EQ(label.rfind("TaskEntity", 0), std::string::npos) << label;
        EXPECT_EQ(label.rfind("QuestsManager", 0), std::string::npos) << label;
        EXPECT_EQ(label.rfind("FriendGift", 0), std::string::npos) << label;
    }
    // The socket took the settings and ticks with the scene's clock.
    EXPECT_TRUE(SocketConnectionManager::isFeatureActive);
    // The pause limit the resume handling reads came with the settings.
    ASSERT_TRUE(MainManager::settings);
    EXPECT_EQ(MainManager::settings->pause_limit, 3600);
}

TEST_F(ColdStartTest, SettingsRefusedOnceAreAskedAgainThenAccepted) {
    testserver::Behaviour refuse;
    refuse.body = R"({"check_file":"failed"})";
    // Only the first request gets the refusal; the next one falls through to the world's own
    // settings.
    refuse.times = 1;
    server.Script("/game_settings.php", refuse);
    MainManager& manager = BuildFarmScene();
    ASSERT_TRUE(StepUntil([] { return ChainDone(); }));
    EXPECT_EQ(manager.settingsRefusals, 1);
    // One refused and one accepted request. The step count below equals that of an undisturbed
    // start, so the refusal did not count as a loading step.
    EXPECT_EQ(server.RequestsTo("/game_settings.php").size(), 2u);
    EXPECT_EQ(manager.dataLoadingSteps, 18);
}

TEST_F(ColdStartTest, MaintenanceHoldsTheChainUntilAnAnswerEndsIt) {
    // The answer is accepted as such, with check_file at "success"; it is the maintenance setting
    // alone that stops the chain.
    const std::string inMaintenance =
        R"({"check_file":"success","settings":{"maintenance":true},"bundles":{"version":"1","url":"${BASE_URL}/file_assets/test/platforms/Android/1"}})";
    server.SetAnswer("/game_settings.php", inMaintenance);
    MainManager& manager = BuildFarmScene();
    // Waits for the flag and the window together, because the checks below rely on both.
    ASSERT_TRUE(StepUntil([&] { return manager.maintenance_mode && maintenance->isActive(); }));
    // The condition can never hold, so the call always uses up its 800 frames and its result is of
    // no interest.
    StepUntil([] { return false; }, 32 * 25);  // 25 s of frames: re-polls, no progress
    EXPECT_FALSE(ChainDone());
    // The version request comes after the settings in the chain, so none may have been sent yet.
    // At least three settings requests mean the first one and two or more re-polls.
    EXPECT_TRUE(server.RequestsTo("/version.txt").empty());
    EXPECT_GE(server.RequestsTo("/game_settings.php").size(), 3u);
    EXPECT_FALSE(manager.startUI->progressVisible);

    server.ClearScripts();  // back to the world's settings, maintenance off
    server.SetAnswer("/game_settings.php", R"({"check_file":"success","settings":{"maintenance":false},"bundles":{"version":"1","url":"${BASE_URL}/file_assets/test/platforms/Android/1"}})");
    // Nothing is restarted by the test: the next poll has to find the new answer and carry the
    // same chain on to its end.
    ASSERT_TRUE(StepUntil([] { return ChainDone(); }));
    EXPECT_FALSE(manager.maintenance_mode);
    EXPECT_FALSE(maintenance->isActive());
    EXPECT_TRUE(manager.startUI->progressVisible);
}

TEST_F(ColdStartTest, NoHostAnsweringAtTheFirstStartKeepsTheFirstBuiltInHost) {
    // Replaces the fixture's list before the scene is built, leaving no candidate that answers.
    MainManager::SetBuiltInServerList({"http://127.0.0.1:1/", "http://127.0.0.1:2/"});
    BuildFarmScene();
    ASSERT_TRUE(StepUntil([] { return MainManager::coldStartOutcome == MainManager::ColdStartOutcome::HostUnreachable; }));
    // With no host chosen earlier in the process, the first entry of the list is the fallback, and
    // the API address follows it.
    EXPECT_EQ(WWWRequestManager::URL_DOMAIN, "http://127.0.0.1:1/");
    EXPECT_EQ(WWWRequestManager::URL_FOR_API, "http://127.0.0.1:1/201/over_http.php");
}

TEST_F(ColdStartTest, NoHostAnsweringReportsItAndGoesOnAgainstTheHostChosenLast) {
    // An earlier start of this process chose the stand-in; now no candidate answers.
    WWWRequestManager::SetUrlDomain(server.BaseUrl() + "/");
    // Neither entry can be chosen: the first does not answer, and the second is plain http to a
    // host that is not loopback.
    MainManager::SetBuiltInServerList({"http://127.0.0.1:1/", "http://game.example.invalid/"});
    MainManager& manager = BuildFarmScene();
    ASSERT_TRUE(StepUntil([] { return MainManager::coldStartOutcome == MainManager::ColdStartOutcome::HostUnreachable; }));
    // The two values part here. Nothing was selected in this start, yet the domain set earlier
    // stays in use, even though WWWRequestManager is among the classes the cold start resets.
    EXPECT_TRUE(manager.selectedDomainName.empty());
    EXPECT_EQ(WWWRequestManager::URL_DOMAIN, server.BaseUrl() + "/");
    // The player id, the check of the player and the rest of the chain follow
    // against that host.
    ASSERT_TRUE(StepUntil([] { return ChainDone(); }, 32 * 120));
    EXPECT_FALSE(server.RequestsTo("/uid.php").empty());
    EXPECT_FALSE(server.RequestsTo("/version.txt").empty());
}

// The host is compared whole, not by how it begins: "127.0.0.1.evil.invalid" starts like the
// loopback address and is still refused. Another scheme is refused even on loopback, and so is an
// empty address.
TEST(MainManagerHostSelection, OnlyHttpsOrLoopbackHttpIsUsable) {
    const std::vector<std::pair<const char*, bool>> table = {
        {"https://lb1.game-host.invalid/", true}, {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},              {"http://[::1]:9/", true},
        {"http://game-host.invalid/", false},     {"http://127.0.0.1.evil.invalid/", false},
        {"ftp://127.0.0.1/", false},              {"", false},
    };
    for (const auto& [url, usable] : table) {
        EXPECT_EQ(MainManager::IsUsableServerUrl(url), usable) << url;
    }
}

TEST_F(ColdStartTest, StoredServerListReplacesTheBuiltInOnesOnlyWithUsableEntries) {
    MainManager& manager = BuildFarmScene();
    // Copied before any row runs, as the value expected whenever the stored list is turned down.
    const std::vector<std::string> builtIn = manager.serverDomainList;
    // The first row has no usable entry. The second holds a usable address, but in an object
    // instead of an array, and is turned down for its shape.
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {R"(["", "ftp://x.invalid/"])", builtIn},
        {R"({"a":"https://x.invalid/"})", builtIn},
        {R"(["https://one.invalid/"])", {"https://one.invalid/"}},
    };
    for (const auto& [stored, expected] : table) {
        // Puts the list back first; otherwise a row could pass on what the row before it left
        // behind.
        manager.serverDomainList = builtIn;
        engine::StoredSettings::SetString(MainManager::KEY_SERVER_LIST, stored);
        manager.InitServerListFromPrefs();
        EXPECT_EQ(manager.serverDomainList, expected) << stored;
    }
}

TEST_F(ColdStartTest, RestartClearsTheFlagAndReloadsTheFarmScene) {
    int loads = 0;
    // The scene's loader does nothing but count, so the restart can be seen without building a
    // farm. The count is read without a frame in between, so the load has to happen within
    // RestartGame itself.
    engine::SceneManager::RegisterScene("MainScene", [&loads](engine::Scene&) { ++loads; });
    MainManager::isInitialInitialized = true;
    MainManager::RestartGame();
    EXPECT_FALSE(MainManager::isInitialInitialized);
    EXPECT_EQ(loads, 1);
}

}  // namespace

namespace {

TEST(MainManagerQuit, UnloadSceneQuitsOnceAfterTheSceneIsGone) {
    testsupport::FrameHarness harness;
    engine::Application::ResetStaticParams();
    MainManager::quitParams = std::make_shared<MainManager::ApplicationQuitParams>();
    MainManager::quitParams->InitParams(engine::JSONNode::Parse(R"({"quit_params":{"type":"unload_scene"}})"));
    // With this type the call only switches to the "quit" scene and raises isShuttingDown; the
    // application itself quits in the frames that follow. That is why isQuitting is still false
    // before the harness steps.
    MainManager::QuitGame();
    MainManager::QuitGame();  // a second confirmation starts nothing
    EXPECT_TRUE(MainManager::isShuttingDown);
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "quit");
    harness.Step(2);
    EXPECT_TRUE(engine::Application::isQuitting());
    // The shutdown mark is lowered again once the application is quitting.
    EXPECT_FALSE(MainManager::isShuttingDown);

    // Clears the quitting flag left by the first half, which would otherwise make the check below
    // pass by itself.
    engine::Application::ResetStaticParams();
    MainManager::quitParams = std::make_shared<MainManager::ApplicationQuitParams>();
    MainManager::QuitGame();  // the default type quits at once
    EXPECT_TRUE(engine::Application::isQuitting());
    // The flag is static, so it is cleared for the tests that follow.
    engine::Application::ResetStaticParams();
}

TEST(MainManagerQuit, BackButtonRulesFollowTypeAndDeviceList) {
    MainManager::ApplicationQuitParams params;
    // The model's case is ignored, but the entries are used as written. "pixel" is found in
    // "Google PIXEL 7", while "Galaxy" with its capital matches neither "Samsung Galaxy S9" nor
    // "galaxy", so both may quit. An empty model matches nothing.
    params.InitParams(engine::JSONNode::Parse(R"({"quit_params":{"no_quit_devices":["pixel","Galaxy"]}})"));
    const std::vector<std::pair<const char*, bool>> table = {
        {"", true}, {"Google PIXEL 7", false}, {"Samsung Galaxy S9", true}, {"galaxy", true}};
    for (const auto& [model, canQuit] : table) {
        EXPECT_EQ(params.CanQuit(model), canQuit) << model;
    }
    params.InitParams(engine::JSONNode::Parse(R"({"quit_params":{"type":"no_quit"}})"));
    // An empty model passes the device list, so here the refusal comes from the type alone.
    EXPECT_FALSE(params.CanQuit(""));
}

}  // namespace

namespace {

TEST_F(ColdStartTest, SettingsRoutineStartsTheCountryCheck) {
    // Answers the country lookup from the same local server, so the test needs no outside service.
    server.Handle("/geo", [](const testserver::RecordedRequest&, int& status, std::string& body, std::string& type) {
        status = 200;
        body = R"({"countryCode":"DE"})";
        type = "application/json";
    });
    BuildFarmScene();
    harness->Step();  // the cold start's reset has run
    // Set after the first frame, because a reset running later would work against it, and before
    // the settings arrive and the check is started.
    MainManager::migrateData->ipCheckUrl = server.BaseUrl() + "/geo";
    ASSERT_TRUE(StepUntil([] { return ChainDone(); }));
    // A second wait, since the lookup is not part of the chain and may arrive after the chain has
    // ended.
    ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("/geo").empty(); }));
    // The lookup carries nothing of the player.
    EXPECT_EQ(server.RequestsTo("/geo")[0].query, "");
}

}  // namespace

namespace {

// Tells whether the wanted names appear in the calls in this order, with others allowed in
// between. For calls a, b, c the wanted a, c gives true and c, a gives false; an empty wanted list
// gives true.
bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
    auto at = calls.begin();
    for (const std::string& name : wanted) {
        at = std::find(at, calls.end(), name);
        if (at == calls.end()) {
            return false;
        }
        // Moves past the match, so a name wanted twice needs two calls.
        ++at;
    }
    return true;
}

TEST_F(ColdStartTest, PlatformStepsReachTheirFeaturesInOrderAndTheLogGoesQuiet) {
    // Level and keyboard flag start out opposite to what is expected, so the checks after the
    // first frame show a change made by the start and not a default.
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::TouchScreenKeyboard::hideInput = true;
    BuildFarmScene();
    harness->Step();

    EXPECT_EQ(engine::Log::Level(), engine::LogLevel::None);
    EXPECT_FALSE(engine::TouchScreenKeyboard::hideInput);
    // The farm's window registry runs the counters' transitions.
    EXPECT_EQ(CountUIBehaviour::objectForTargetCoroutines(), window);
    // A default-constructed std::locale is a copy of the global one, so this checks the locale of
    // the whole process.
    EXPECT_EQ(std::locale().name(), "C");
    EXPECT_TRUE(InOrder(NotInClient::Labels(),
                        {"HudUIBehaviour::NoteSocialButtonPosition", "GameAnalytics::InitializeTrackers",
                         "InstallReferrerManager::GetInstallReferrer"}));

    ASSERT_TRUE(StepUntil([] { return ChainDone(); }));
    // One ping report per candidate host.
    EXPECT_EQ(NotInClient::Count("GameAnalytics::TrySendPingServer"), 2u);
    EXPECT_TRUE(InOrder(NotInClient::Labels(),
                        {"GameAnalytics::PingOfServers", "GameAnalytics::UpdateUserId", "GameAnalytics::LoginEvent"}));
}

TEST_F(ColdStartTest, StartSoundPlaysOnlyWhenSoundsAreOn) {
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sounds on");
        // Stored before the AudioManager is created, and after the cleaning that ends the round
        // before.
        engine::StoredSettings::SetInt(std::string(AudioManager::MUTE_SOUNDS_KEY), muted ? 1 : 0);
        // Each round gets a fresh harness, so neither the sound source nor the root of the first
        // round takes part in the second.
        harness = std::make_unique<testsupport::FrameHarness>();
        auto* audio = harness->scene().CreateObject("Audio")->AddComponent<AudioManager>();
        (void)audio;
        auto* sound = harness->scene().CreateObject("StartSound")->AddComponent<engine::AudioSource>();
        auto clip = std::make_shared<engine::AudioClip>("game_start");
        // Long enough to outlast the single frame stepped below; a clip without length might be
        // over before isPlaying is read.
        clip->length = 3.f;
        sound->clip = clip;
        MainManager& manager = BuildFarmScene();
        // Has to be assigned before the first frame, which is when the start sound is played.
        manager.gameStartSound = sound;
        harness->Step();
        EXPECT_EQ(sound->isPlaying(), !muted);
        // Takes the first round's static state away before the second start; TearDown does the
        // same only after the last round.
        Clean();
    }
}

TEST_F(ColdStartTest, PlayerIdIsNotHeldBackWithoutTheReferrerFeature) {
    BuildFarmScene();
    ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("/uid.php").empty(); }));
    // The start does ask whether the referrer is known, but with nobody to answer it goes on
    // without waiting. The parameter is then absent from the request, not sent empty.
    EXPECT_TRUE(NotInClient::WasReached("InstallReferrerManager::isReferrerKnown"));
    EXPECT_FALSE(server.RequestsTo("/uid.php").front().Param("install_referer").has_value());
}

TEST_F(ColdStartTest, PauseCoversTheFarmOnlyOnceItIsUp) {
    MainManager& manager = BuildFarmScene();
    harness->Step();
    PreloaderUIBehaviour* preloader = manager.startUI.Get();
    ASSERT_NE(preloader, nullptr);
    // Hidden by hand, so that a pause which shows the preloader can be told from one that leaves
    // it alone.
    preloader->shown = false;
    harness->Pause();  // still loading: the preloader is left as it is
    EXPECT_FALSE(preloader->shown);
    harness->Resume();
    // Set by hand in place of a finished farm build; from here on a pause shows the preloader and
    // a resume hides it again.
    manager.isInited = true;
    harness->Pause();
    EXPECT_TRUE(preloader->shown);
    harness->Resume();
    EXPECT_FALSE(preloader->shown);
    // Over a first run's terms window the farm is not up yet either.
    preloader->shown = false;
    engine::GameObject* terms = harness->scene().CreateObject("default_terms");
    // isInited is still true here, so the open terms window is the only thing that keeps the pause
    // from covering the scene.
    window->termsUI = terms->AddComponent<BaseUIBehaviour>();
    harness->Pause();
    EXPECT_FALSE(preloader->shown);
    harness->Resume();
    // With the window inactive, though still assigned to termsUI, the pause covers the farm again:
    // what counts is whether it is active, not whether it is set.
    terms->SetActive(false);
    harness->Pause();
    EXPECT_TRUE(preloader->shown);
    harness->Resume();
}

}  // namespace
