// The error window and the re-synchronisations behind it, on an opened farm
// against the stand-in server with its default world: what is reloaded, what
// is applied, when the window asks for a restart and what it reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRepeatRequestData.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"
#include "tests/support/CoopMembership.h"

namespace {

using ErrorCode = UIManager::ErrorCode;
using SyncType = UIManager::SyncType;

constexpr const char* kUid = "100001";

std::filesystem::path World() { return testsupport::SourceDir() / "tools/testserver/worlds/default"; }

// The world's player data with another coin count: the server's state as it
// is after the action that failed on the client.
std::string PlayerDataWithCoins(int coins) {
    return R"({"status":true,"start_ms":"${NOW_MS}","current_ts":"${NOW_S}","request_id":0,)"
           R"("profile":{"uid":"100001","coins":)" +
           std::to_string(coins) +
           R"(,"ruby":20,"exp":40,"exp_max":120,"level":3,"pet_token":0,)"
           R"("settings":"{\"farm_name\":\"Willow Creek\"}"},"map":{"main":[]}})";
}

// An opened farm: the root, the window registry with the farm interface, the
// world's game settings and texts, and the stand-in on 127.0.0.1.
class ErrorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log_.emplace_back(line); });
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder_.Path());
        ClientReset::ResetAll();
        LocalizationManager::m_LangSname = "en";
        MainManager::migrateData.reset();
        engine::Log::SetLevel(engine::LogLevel::Debug);
        ASSERT_TRUE(server.Start());
        testsupport::StandInClient::Connect(server);
        CheckInternetManager::hasInternet = true;
        CheckInternetManager::isPingSuccess = true;
        WWWRequestManager::SetMyUID(kUid);
        WWWRequestManager::SetMyUHash("h");

        root = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
        ui = harness->scene().CreateObject("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        testsupport::StandInClient::LoadSettingsAndTexts(*harness);
        MainManager::m_Initialized = true;
        root->isInited = true;
        server.ClearRequests();
    }

    void TearDown() override {
        ClientReset::ResetAll();
        server.Stop();
        harness.reset();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        return testsupport::StandInClient::StepUntil(*harness, done, maxFrames);
    }
    // Frames each once the answers out are in: a loaded machine that holds
    // the stand-in back must not run the client's clock past its patience.
    bool StepUntilAnswered(const std::function<bool()>& done, int maxFrames = 4000) {
        return testsupport::StandInClient::StepUntilAnswered(*harness, done, maxFrames);
    }

    // A request of the player's whose answer reports failure: the request
    // layer asks the window registry for the re-synchronisation its command picks.
    void FailCommand(const std::string& command) {
        server.SetAnswer(command, R"({"status":false})");
        WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                        {"uid", kUid, "url_path", command});
    }

    bool WindowUp() const { return ui->errorUI && ui->errorUI->activeSelf(); }
    std::string Title() const { return ui->errorUITileText ? ui->errorUITileText->text() : std::string(); }
    std::string Description() const { return ui->errorUIDescText ? ui->errorUIDescText->text() : std::string(); }
    bool FixDone() const { return !ui->IsSyncActive() && !WindowUp(); }
    std::size_t Got(const std::string& route) const { return server.RequestsTo(route).size(); }
    bool Logged(std::string_view text) const {
        for (const std::string& line : log_) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testsupport::TempFolder folder_{"error-window"};
    std::vector<std::string> log_;
    std::unique_ptr<testsupport::FrameHarness> harness;
    testserver::TestServer server{World()};
    MainManager* root = nullptr;
    UIManager* ui = nullptr;
};

struct FailureCase {
    const char* name;
    const char* command;  // the request that fails
    const char* reload;   // the variant's own extra load, or ""
    const char* redraw;   // what redraws the reloaded orders, or ""
    bool coopMember;
};

class ErrorWindowFix : public ErrorWindow, public ::testing::WithParamInterface<FailureCase> {};

// After the failure the state is reloaded, the windows close, the server's
// changed state is applied and the window goes away.
TEST_P(ErrorWindowFix, ReloadsClosesAppliesAndHides) {
    const FailureCase& c = GetParam();
    if (c.coopMember) {
        coop_test::Join(7);
        CoopEventBehaviour::m_Info = std::make_shared<CoopEventBehaviour::Info>();
        CoopEventBehaviour::m_Info->useGroupInTasksRequest = true;
        CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>();
        // Task answers awaited: the forced task refresh of the fix clears them.
        CoopEventBehaviour::waitTaskDataRequestCount = 2;
    }
    ASSERT_TRUE(ui->Show("default_message_dialog"));
    BaseUIBehaviour* dialog = ui->GetBaseUI("default_message_dialog");
    ASSERT_TRUE(StepUntil([&] { return dialog->isActive() && !ui->emptyAndNotShowing(); }));
    ASSERT_EQ(ProfileManager::coins(), 0);
    server.SetAnswer("flag:data", PlayerDataWithCoins(777));

    FailCommand(c.command);
    ASSERT_TRUE(StepUntil([&] { return ui->IsSyncActive(); }));
    EXPECT_TRUE(WindowUp());
    EXPECT_EQ(Title(), "Reconnecting");
    EXPECT_EQ(Description(), "Bringing your farm up to date...");
    EXPECT_FALSE(ui->m_ErrorButton->gameObject().activeSelf());
    EXPECT_TRUE(ui->m_ErrorAnimation->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return FixDone(); }));

    for (const char* load : {"flag:data", "Sklad/get_sklad", "Tasks/get_data"}) {
        EXPECT_EQ(Got(load), 1u) << load;
    }
    EXPECT_EQ(Got("Regatta/get_tasks_only"), c.coopMember ? 1u : 0u);
    for (const char* reload : {"Orderdesk/list", "Dirigible/list"}) {
        EXPECT_EQ(Got(reload), std::string(reload) == c.reload ? 1u : 0u) << reload;
    }
    if (*c.redraw != '\0') {
        EXPECT_TRUE(NotInClient::WasReached(c.redraw));
    }
    if (std::string(c.reload) == "Dirigible/list") {
        // The airship holds the stand-in's orders again, no bonus waiting.
        EXPECT_TRUE(DirigibleBehaviour::isDataInited());
        EXPECT_FALSE(DirigibleBehaviour::orders.empty());
        EXPECT_EQ(DirigibleBehaviour::progressId, -1);
        EXPECT_FALSE(DirigibleBehaviour::hasBonus);
    }
    if (std::string(c.reload) == "Orderdesk/list") {
        // The board holds the stand-in's orders again.
        EXPECT_TRUE(OrderBoardBehaviour::dataSet());
        EXPECT_FALSE(OrderBoardBehaviour::orders.empty());
        EXPECT_EQ(OrderBoardBehaviour::progressId, -1);
    }
    EXPECT_EQ(CoopEventBehaviour::waitTaskDataRequestCount, 0);
    EXPECT_TRUE(ui->emptyAndNotShowing());
    EXPECT_FALSE(dialog->isActive());
    EXPECT_EQ(ProfileManager::coins(), 777);
    EXPECT_FALSE(root->isLoading);
    EXPECT_EQ(ui->m_ErrorFixes, 0);
    EXPECT_FALSE(ui->isErrorReloadGame);
    EXPECT_TRUE(Logged("Fix trie:1"));
}

const FailureCase kFailures[] = {
    {"Default", "Shop/buy", "", "", false},
    {"CoopMember", "Shop/buy", "", "", true},
    {"OrderBoard", "Orderdesk/complete", "Orderdesk/list", "", false},
    {"Dirigible", "Dirigible/buy_and_complete", "Dirigible/list", "", false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ErrorWindowFix, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorWindow, OrderBoardAnswerIsAppliedBeforeTheRestOfTheState) {
    // The player data is the last to come: the board must have its orders by then.
    server.Script("flag:data", {.delayMs = 300});
    server.SetAnswer("flag:data", PlayerDataWithCoins(777));
    bool boardBeforeData = false;
    FailCommand("Orderdesk/get_bonus");
    ASSERT_TRUE(StepUntil([&] { return ui->IsSyncActive(); }));
    ASSERT_TRUE(StepUntil([&] {
        if (!OrderBoardBehaviour::orders.empty() && ProfileManager::coins() == 0) {
            boardBeforeData = true;
        }
        return FixDone();
    }));
    EXPECT_TRUE(boardBeforeData);
    EXPECT_EQ(ProfileManager::coins(), 777);
    EXPECT_EQ(Got("Orderdesk/list"), 1u);
}

struct GoneCase {
    const char* name;
    std::function<void(BaseUIBehaviour&)> remove;
};

class ErrorWindowWindowGone : public ErrorWindow, public ::testing::WithParamInterface<GoneCase> {};

// A shown window switched off or destroyed by something else while the
// re-sync closes the windows frees its queue; the re-sync does not wait for
// its hide for ever.
TEST_P(ErrorWindowWindowGone, DoesNotHoldTheFix) {
    ASSERT_TRUE(ui->Show("default_message_dialog"));
    BaseUIBehaviour* dialog = ui->GetBaseUI("default_message_dialog");
    ASSERT_TRUE(StepUntil([&] { return dialog->isActive(); }));
    ui->ShowErroUI(ErrorCode::Internet, std::string("Shop/buy"), std::nullopt, std::nullopt, SyncType::Default);
    ASSERT_TRUE(ui->IsSyncActive());
    GetParam().remove(*dialog);
    ASSERT_TRUE(StepUntil([&] { return FixDone(); }));
    EXPECT_TRUE(ui->emptyAndNotShowing());
    EXPECT_EQ(ui->m_ErrorFixes, 0);
    EXPECT_EQ(Got("flag:data"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ErrorWindowWindowGone,
    ::testing::Values(GoneCase{"SwitchedOff", [](BaseUIBehaviour& w) { w.gameObject().SetActive(false); }},
                      GoneCase{"Destroyed", [](BaseUIBehaviour& w) { engine::Object::Destroy(&w.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RegattaCase {
    const char* name;
    std::vector<std::string> subTasks;
    std::optional<std::string> fields, orderdesk, mapIds;
};

class ErrorWindowRegatta : public ErrorWindow, public ::testing::WithParamInterface<RegattaCase> {};

// The co-op progress re-sync asks one "Sync/start" for what the waiting task
// touched, then applies its answer.
TEST_P(ErrorWindowRegatta, AsksForWhatTheWaitingTaskTouchedAndAppliesTheAnswer) {
    const RegattaCase& c = GetParam();
    auto data = std::make_shared<CoopEventBehaviour::Data>();
    auto task = std::make_shared<CoopEventBehaviour::EventTask>();
    task->id = "5";
    for (const std::string& id : c.subTasks) {
        task->subtaskList.push_back({id});
    }
    data->taskList = {task};
    CoopEventBehaviour::waitTaskId = "5";
    CoopEventBehaviour::data = data;
    server.SetAnswer("Sync/start", R"({"status":true,"start_ms":"${NOW_MS}","current_ts":"${NOW_S}","request_id":3,)"
                                   R"("profile":{"coins":915,"level":3},"sklad":{"material_egg":9},)"
                                   R"("orderdesk":{"list":[]}})");
    // The local copy's board has a slot the answer's empty board has not.
    LocalServer::init();
    LocalServer::orders->orderDeskDataUpdate(engine::JSONNode::Parse(R"({"list":{"slot_1":{"hero":1}}})"));

    ui->ShowErroUI(ErrorCode::Server_False, std::string("Regatta/task_progress"), std::nullopt, std::nullopt,
                   SyncType::Regatta_Progress);
    ASSERT_TRUE(StepUntil([&] { return Got("Sync/start") == 1 && FixDone(); }));
    const auto sync = server.RequestsTo("Sync/start").front();
    EXPECT_EQ(sync.Param("fields"), c.fields);
    EXPECT_EQ(sync.Param("orderdesk"), c.orderdesk);
    EXPECT_EQ(sync.Param("map_ids"), c.mapIds);
    EXPECT_EQ(Got("flag:data"), 0u);
    EXPECT_EQ(ProfileManager::coins(), 915);
    EXPECT_EQ(StoragesManager::ItemCount("material_egg"), 9);
    EXPECT_EQ(CoopEventBehaviour::waitTaskId, "") << "the forced task refresh was applied";
    EXPECT_EQ(LocalServer::orders->list.empty(), c.orderdesk.has_value());
    EXPECT_EQ(ui->m_ErrorFixes, 0);
}

const RegattaCase kRegattaCases[] = {
    {"FieldsOnly", {"agro_wheat", "agro_corn"}, "1", std::nullopt, std::nullopt},
    {"OrderDesk", {"boardorder_complete"}, std::nullopt, "1", std::nullopt},
    // The map registry is not in the client yet: the list is sent, empty.
    {"Animals", {"animal_cow", "agro_wheat"}, "1", std::nullopt, ""},
    {"NoWaitingTask", {}, std::nullopt, std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Parts, ErrorWindowRegatta, ::testing::ValuesIn(kRegattaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The world's own "Sync/start" answer lists two visitors under
// "profile"."neighbors": the re-synchronisation hands them to the map's
// queue, where they wait for a placed map.
TEST_F(ErrorWindow, CoopProgressResyncQueuesTheVisitorsOfTheWorldsSyncAnswer) {
    auto* mapObjects = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
    auto data = std::make_shared<CoopEventBehaviour::Data>();
    auto task = std::make_shared<CoopEventBehaviour::EventTask>();
    task->id = "5";
    data->taskList = {task};
    CoopEventBehaviour::waitTaskId = "5";
    CoopEventBehaviour::data = data;

    ui->ShowErroUI(ErrorCode::Server_False, std::string("Regatta/task_progress"), std::nullopt, std::nullopt,
                   SyncType::Regatta_Progress);
    ASSERT_TRUE(StepUntil([&] { return Got("Sync/start") == 1 && FixDone(); }));
    EXPECT_EQ(mapObjects->m_VisitorsQueIds, (std::vector<int>{1, 2, 3}));
    const auto& saved = MapObjectsManager::savedVisitorDataDict();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved.at(1).name_id, "visitor_maria");
    EXPECT_EQ(saved.at(2).name_id, "visitor_kevin");
    EXPECT_EQ(saved.at(2).product.name_id, "material_wheat");
    EXPECT_EQ(saved.at(2).product.amount(), 3);
    EXPECT_EQ(saved.at(2).cost.amount(), 24);
    EXPECT_EQ(saved.at(3).name_id, "visitor_grace");
    // The later one's time is the server's clock plus ten minutes.
    EXPECT_GT(saved.at(3).ts, saved.at(2).ts);
}

TEST_F(ErrorWindow, CoopProgressFailureWhileOfflineShowsNothingLastingAndLoadsNothing) {
    CheckInternetManager::hasInternet = false;
    ui->ShowErroUI(ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt, SyncType::Regatta_Progress);
    EXPECT_FALSE(ui->IsSyncActive());
    harness->Step(3);
    EXPECT_FALSE(WindowUp());
    EXPECT_EQ(Got("Sync/start"), 0u);
    EXPECT_EQ(ui->m_ErrorFixes, 0);
}

struct LimitCase {
    const char* name;
    ErrorCode lastCode;
    const char* description;
    const char* errorCode;
};

class ErrorWindowLimit : public ErrorWindow, public ::testing::WithParamInterface<LimitCase> {};

// With two attempts allowed, the third failure in a row asks for a restart
// and reports what happened.
TEST_P(ErrorWindowLimit, ThirdFailureInARowAsksForARestartAndSendsTheErrorLog) {
    const LimitCase& c = GetParam();
    ASSERT_EQ(MainManager::settings->connection_retry_times, 2);
    // The player data is slow, so each failure arrives while the fix before it loads.
    server.Script("flag:data", {.delayMs = 1500});

    ui->ShowErroUI(ErrorCode::Internet, std::string("Shop/buy"), std::nullopt, std::nullopt, SyncType::Default);
    EXPECT_EQ(ui->m_ErrorFixes, 1);  // the first starts at once
    EXPECT_FALSE(ui->m_IsFixErrorDelay);
    ASSERT_TRUE(StepUntil([&] { return Got("flag:data") == 1; }));

    ui->ShowErroUI(ErrorCode::Internet, std::string("Shop/buy"), std::nullopt, std::nullopt, SyncType::Default);
    EXPECT_TRUE(ui->m_IsFixErrorDelay);  // the second waits the retry interval first
    EXPECT_EQ(ui->m_ErrorFixes, 1);
    // A failure during that wait is ignored.
    ui->ShowErroUI(ErrorCode::Internet, std::string("Shop/buy"), std::nullopt, std::nullopt, SyncType::Default);
    EXPECT_TRUE(ui->IsSyncActive());
    ASSERT_TRUE(StepUntil([&] { return Got("flag:data") == 2; }));
    EXPECT_EQ(ui->m_ErrorFixes, 2);
    EXPECT_FALSE(ui->m_IsFixErrorDelay);

    ui->ShowErroUI(c.lastCode, std::string("Orderdesk/complete?x=1"), std::string("{\"status\":false}"), std::nullopt,
                   SyncType::Default);
    EXPECT_FALSE(ui->IsSyncActive());
    EXPECT_TRUE(ui->isErrorReloadGame);
    EXPECT_EQ(ui->m_ErrorFixes, 3);
    EXPECT_TRUE(WindowUp());
    EXPECT_EQ(Title(), "Something went wrong");
    EXPECT_EQ(Description(), c.description);
    EXPECT_TRUE(ui->m_ErrorButton->gameObject().activeSelf());
    EXPECT_FALSE(ui->m_ErrorAnimation->activeSelf());
    EXPECT_TRUE(Logged("Fix END"));

    ASSERT_TRUE(StepUntil([&] { return Got("/save_log.php") == 1; }));
    const auto log = server.RequestsTo("/save_log.php").front();
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"errorCode", c.errorCode},
        {"lastUrl", "Orderdesk/complete?x=1"},
        {"response", "{\"status\":false}"},
        {"www.error", "no error"},
        {"MainManager.isInitialized", "True"},
        {"MainManager.visitingSomebody", "False"},
        {"connection_retry_times", "2"},
    };
    for (const auto& [name, value] : pairs) {
        EXPECT_EQ(log.Param(name), std::optional<std::string>(value)) << name;
    }

    // The window stays up and asks for a restart, whatever fails next.
    ui->ShowErroUI(ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt, SyncType::Default);
    harness->Step(5);
    EXPECT_TRUE(WindowUp());
    EXPECT_FALSE(ui->IsSyncActive());
    EXPECT_EQ(Got("/save_log.php"), 1u);

    MainManager::isInitialInitialized = true;
    ASSERT_TRUE(ui->m_ErrorButton->Press());
    EXPECT_TRUE(Logged("RestartGame"));
    EXPECT_FALSE(MainManager::isInitialInitialized);
}

const LimitCase kLimitCases[] = {
    {"Internet", ErrorCode::Internet,
     "The farm could not reach the server. Check the connection and restart the game.", "Internet"},
    {"ServerFalse", ErrorCode::Server_False,
     "The farm lost touch with the server (code 3). Please restart the game.", "Server_False"},
};

INSTANTIATE_TEST_SUITE_P(Codes, ErrorWindowLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ErrorWindowUncounted : public ErrorWindow, public ::testing::WithParamInterface<ErrorCode> {};

TEST_P(ErrorWindowUncounted, FailuresThatAreNotCountedNeverAskForARestart) {
    server.Script("flag:data", {.delayMs = 300, .times = 3});
    for (int failure = 1; failure <= 4; ++failure) {
        ui->ShowErroUI(GetParam(), std::string("Shop/buy"), std::nullopt, std::nullopt, SyncType::Default);
        EXPECT_EQ(ui->m_ErrorFixes, 0) << failure;
        EXPECT_FALSE(ui->m_IsFixErrorDelay) << failure;
        ASSERT_TRUE(StepUntil([&] { return Got("flag:data") == static_cast<std::size_t>(failure); }));
    }
    ASSERT_TRUE(StepUntil([&] { return FixDone(); }));
    EXPECT_FALSE(ui->isErrorReloadGame);
    EXPECT_EQ(Got("/save_log.php"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Codes, ErrorWindowUncounted, ::testing::Values(ErrorCode::Server_1, ErrorCode::Server_2));

struct GiveUpCase {
    const char* name;
    std::function<void(MainManager&)> setup;
    const char* initialized;
    const char* visiting;
};

class ErrorWindowGivesUp : public ErrorWindow, public ::testing::WithParamInterface<GiveUpCase> {};

// Before the farm has opened, or on a neighbour's farm, a failure asks for a
// restart at once.
TEST_P(ErrorWindowGivesUp, AsksForARestartAtOnce) {
    GetParam().setup(*root);
    ui->ShowErroUI(ErrorCode::Parse, std::nullopt, std::nullopt, std::string("bad json"), SyncType::Default);
    EXPECT_TRUE(ui->isErrorReloadGame);
    EXPECT_FALSE(ui->IsSyncActive());
    ASSERT_TRUE(StepUntil([&] { return Got("/save_log.php") == 1; }));
    const auto log = server.RequestsTo("/save_log.php").front();
    EXPECT_EQ(log.Param("errorCode"), std::optional<std::string>("Parse"));
    EXPECT_EQ(log.Param("www.error"), std::optional<std::string>("bad json"));
    EXPECT_EQ(log.Param("MainManager.isInitialized"), std::optional<std::string>(GetParam().initialized));
    EXPECT_EQ(log.Param("MainManager.visitingSomebody"), std::optional<std::string>(GetParam().visiting));
    EXPECT_EQ(log.Param("connection_retry_times"), std::optional<std::string>("0"));
    EXPECT_EQ(Description(), "The farm lost touch with the server (code 5). Please restart the game.");
    EXPECT_EQ(Got("flag:data"), 0u);
}

const GiveUpCase kGiveUps[] = {
    {"FarmNotOpen", [](MainManager&) { MainManager::m_Initialized = false; }, "False", "False"},
    // Another player's farm shown (a visit not placed yet is ended instead, see the visit tests).
    {"Visiting",
     [](MainManager& r) {
         r.visiting = MainManager::Visiting::Friend;
         r.visitedFarmPlaced = true;
     },
     "True", "True"},
    {"NoRetriesAllowed", [](MainManager&) { MainManager::settings->connection_retry_times = 0; }, "True", "False"},
};

INSTANTIATE_TEST_SUITE_P(When, ErrorWindowGivesUp, ::testing::ValuesIn(kGiveUps),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the farm has opened, a failure that is not the refusal held for the
// window (bad start-up data, naming no request, or another address) asks for
// a restart even while an unrelated refusal waits to be asked again; the
// refusal itself is asked again.
TEST_F(ErrorWindow, AtStartOnlyTheHeldRefusalItselfIsAskedAgain) {
    MainManager::m_Initialized = false;
    WWWRepeatRequestManager& resend = WWWRepeatRequestManager::Singleton();
    const auto held = std::make_shared<WWWRepeatRequestManager::WWWRepeatRequestData>();
    held->firstUrl = "http://127.0.0.1/over_http.php?url_path=Chef/get";
    for (const std::optional<std::string>& url :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("http://127.0.0.1/over_http.php?url_path=Tasks/get_data")}) {
        SCOPED_TRACE(url.value_or("(none)"));
        ui->isErrorReloadGame = false;
        ui->m_ErrorFixes = 0;
        resend.HoldForErrorWindow(held);
        ui->ShowErroUI(ErrorCode::Internet, url, std::nullopt, std::nullopt, SyncType::Default);
        EXPECT_TRUE(ui->isErrorReloadGame);
        EXPECT_FALSE(ui->IsSyncActive());
        EXPECT_FALSE(resend.HasHeldForErrorWindow());
    }
    ui->isErrorReloadGame = false;
    ui->m_ErrorFixes = 0;
    resend.HoldForErrorWindow(held);
    // A second try: the fix waits out the retry interval before asking.
    ui->m_StartFixes[held->firstUrl] = 1;
    ui->ShowErroUI(ErrorCode::Internet, held->firstUrl, std::nullopt, std::nullopt, SyncType::Default);
    EXPECT_FALSE(ui->isErrorReloadGame);
    EXPECT_TRUE(ui->IsSyncActive());
    EXPECT_TRUE(resend.HasHeldForErrorWindow());
    WWWRepeatRequestManager::ClearAll();
}

struct LostAnswerCase {
    const char* name;
    SyncType kind;   // Regatta_Progress stands for the co-op variant
    bool hidden;     // the hidden re-synchronisation instead of the window's
    const char* lost;
};

class ErrorWindowLostAnswer : public ErrorWindow, public ::testing::WithParamInterface<LostAnswerCase> {};

// An answer the request layer drops (a bare "2" without a reaction to it)
// never reaches the re-sync: every variant asks for it again once the
// longest wait for an answer has passed, instead of waiting for ever.
TEST_P(ErrorWindowLostAnswer, IsAskedForAgainAfterTheLongestWait) {
    const LostAnswerCase& c = GetParam();
    // Short enough to pass quickly on the test clock, long enough that the
    // answers that do come are not given up on by a loaded machine, whose
    // frames run ahead of the stand-in.
    WWWRequestManager::responseMaxWaitTime = 8.0f;
    server.Script(c.lost, {.body = std::string("\n2"), .times = 1});
    if (c.kind == SyncType::Regatta_Progress) {
        CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>();
    }
    if (c.hidden) {
        ui->StartHiddenSync();
    } else {
        ui->ShowErroUI(ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt, c.kind);
    }
    ASSERT_TRUE(ui->IsSyncActive());
    ASSERT_TRUE(StepUntil([&] { return Got(c.lost) == 1; }));
    harness->Step(20);
    EXPECT_TRUE(ui->IsSyncActive());
    // The whole re-synchronisation follows the second ask; a loaded machine
    // under the sanitizers needs more than the usual frames for it.
    ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive(); }, 20000));
    // Asked again at least once; a machine slow enough to pass the longest
    // wait on the second ask too asks a third time, which is the same rule.
    EXPECT_GE(Got(c.lost), 2u);
    EXPECT_FALSE(WindowUp());
    EXPECT_EQ(ui->m_ErrorFixes, 0);
}

const LostAnswerCase kLostAnswers[] = {
    {"Fix", SyncType::Default, false, "Tasks/get_data"},
    {"OrderBoard", SyncType::OrderBoard, false, "Orderdesk/list"},
    {"Dirigible", SyncType::Dirigible, false, "Dirigible/list"},
    {"Coop", SyncType::Regatta_Progress, false, "Sync/start"},
    {"Hidden", SyncType::Default, true, "Orderdesk/list"},
};

INSTANTIATE_TEST_SUITE_P(Variants, ErrorWindowLostAnswer, ::testing::ValuesIn(kLostAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorWindow, FailureWhileTheNoInternetWindowIsUpDoesNothing) {
    auto* noInternet = harness->scene().CreateObject("NoInternet")->AddComponent<NoInternetUIBehaviour>();
    ui->noInternetUI = noInternet;
    noInternet->gameObject().SetActive(true);
    ui->ShowErroUI(ErrorCode::Internet, std::string("Shop/buy"), std::nullopt, std::nullopt, SyncType::Default);
    EXPECT_FALSE(WindowUp());
    EXPECT_FALSE(ui->IsSyncActive());
    EXPECT_EQ(ui->m_ErrorFixes, 0);
    harness->Step(3);
    EXPECT_EQ(Got("flag:data"), 0u);
    EXPECT_EQ(Got("/save_log.php"), 0u);
}

TEST_F(ErrorWindow, HiddenSyncReloadsWithoutTheWindowAndEndsTheVisit) {
    root->visiting = MainManager::Visiting::Friend;
    root->visiting_uid = "2002";
    server.SetAnswer("flag:data", PlayerDataWithCoins(640));
    ui->StartHiddenSync();
    EXPECT_TRUE(ui->IsHiddenSyncActive());
    EXPECT_TRUE(ui->IsSyncActive());
    EXPECT_FALSE(WindowUp());
    ASSERT_TRUE(StepUntilAnswered([&] { return !ui->IsHiddenSyncActive(); }));
    EXPECT_FALSE(WindowUp());
    EXPECT_EQ(Got("Orderdesk/list"), 1u);
    EXPECT_EQ(ProfileManager::coins(), 640);
    EXPECT_EQ(root->visiting, MainManager::Visiting::None);
    EXPECT_TRUE(root->visiting_uid.empty());
    // The chef on the own farm again: his visit as the server keeps it.
    EXPECT_TRUE(StepUntil([&] { return Got("Chef/get") == 1u; }));
    EXPECT_TRUE(Logged("Fix trie:0"));
}

// Starting one re-synchronisation stops the other.
TEST_F(ErrorWindow, FixAndHiddenSyncExcludeEachOther) {
    server.Script("flag:data", {.delayMs = 300, .times = 1});
    ui->StartHiddenSync();
    ASSERT_TRUE(ui->IsHiddenSyncActive());
    ui->ShowErroUI(ErrorCode::Internet, std::string("Shop/buy"), std::nullopt, std::nullopt, SyncType::Default);
    EXPECT_FALSE(ui->IsHiddenSyncActive());
    EXPECT_TRUE(ui->IsSyncActive());
    ui->StartHiddenSync();
    EXPECT_TRUE(ui->IsHiddenSyncActive());
    // The fix it stopped leaves its window to the per-frame check.
    ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive(); }));
    EXPECT_FALSE(WindowUp());
}

TEST_F(ErrorWindow, LeftOverWindowIsHiddenEachFrameUnlessItAsksForARestart) {
    ui->errorUI->SetActive(true);
    harness->Step();
    EXPECT_FALSE(WindowUp());

    MainManager::m_Initialized = false;
    ui->ShowErroUI(ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt, SyncType::Default);
    ASSERT_TRUE(ui->isErrorReloadGame);
    harness->Step(3);
    EXPECT_TRUE(WindowUp());
}

TEST_F(ErrorWindow, SilentTutorialIgnoresTheFailureAndStopsAFixWithoutApplying) {
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial, {.silent = true}));
    ui->ShowErroUI(ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt, SyncType::Default);
    EXPECT_FALSE(ui->IsSyncActive());
    testsupport::StubTutorial::SetSilent(false);

    server.Script("flag:data", {.delayMs = 300, .times = 1});
    server.SetAnswer("flag:data", PlayerDataWithCoins(777));
    ui->ShowErroUI(ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt, SyncType::Default);
    ASSERT_TRUE(StepUntil([&] { return Got("flag:data") == 1; }));
    testsupport::StubTutorial::SetSilent(true);
    ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive(); }));
    EXPECT_FALSE(WindowUp());
    EXPECT_EQ(ui->m_ErrorFixes, 0);
    EXPECT_EQ(ProfileManager::coins(), 0);
    testsupport::StubTutorial::EndRunning();
}

}  // namespace
