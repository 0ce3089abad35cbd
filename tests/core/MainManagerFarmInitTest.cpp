// The cold-start farm build over frames: its steps in order, the placing
// budget, the bundle wait, the wait for the features' first answers and the
// five ways it ends.

#include <algorithm>
#include <fstream>

#include "engine/assets/Resources.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "tests/support/TempFolder.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "src/farm/map/CameraManager.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "tests/core/FarmBuildFixture.h"

namespace {

// The settings go in as serialised text under the profile, not as a nested node. Each call writes
// the whole text anew, which is how a case's setup can override the returning-player values that
// Start wrote just before it.
void SetPlayerSettings(MainManager& root, bool mainTutorial, bool acceptTerms) {
    engine::JSONNode settings = engine::JSONNode::Object();
    settings["main_tutorial"] = mainTutorial;
    settings["accept_terms"] = acceptTerms;
    settings["isInited"] = true;
    root.m_JSONNodeData["profile"]["settings"] = settings.ToString();
}

// Adds starting and finishing a whole build to the shared fixture. Tests that need another order
// of preparation, such as a map placed before the routine starts, call MakeRoot and FillAnswers
// themselves instead of Start.
class FarmBuild : public FarmBuildFixture {
public:
    // Prepares a returning player who has accepted the terms, then lets setup change or break the
    // answers. Setup has to run after FillAnswers, which would otherwise come later than its
    // changes, and before the routine starts to read them. An empty setup is skipped. The build is
    // only started on return; the caller steps the frames.
    MainManager* Start(const std::function<void(FarmBuild&, MainManager&)>& setup = {}) {
        MainManager* root = MakeRoot();
        FillAnswers(*root);
        SetPlayerSettings(*root, true, true);
        if (setup) {
            setup(*this, *root);
        }
        // The handle is kept on the root because RunToEnd takes its becoming invalid as the sign
        // that the routine is over.
        root->initializeRoutine = root->StartRoutine(root->Initialize());
        return root;
    }

    // Waits for the outcome and for the end of the routine, since the two come at different times:
    // a build that ends on TermsAccepted has its outcome five frames before the farm counts as
    // initialized. The eight further frames leave room for what the ending sets going, such as a
    // window.
    void RunToEnd(MainManager& root) {
        StepUntil([&] { return MainManager::farmInitOutcome != MainManager::FarmInitOutcome::Running &&
                               !root.initializeRoutine.IsValid(); });
        harness->Step(8);
    }
};

// The features' first loads, in the order the farm needs them.
const std::vector<std::string> kFirstLoads = {
    "CoopChatUIBehaviour::GetChatMessages",
    "StorageBehaviour::SetFills",
    "MapObjectsManager::UpdateStages",
    "MainManager::SortAll",
    "MainManager::IsMigratingPlayer",
    "TutorialUIBehaviour::CharacterPosition::InitParams",
    "TutorialUIBehaviour::InitStaticParams",
    "UnlockInfoUIBehaviour::CharacterPosition::InitParams",
    "ProfileManager::Initialize",
    "ProfileManager::SetAdventureData",
    "ComebackRewardCollectUIBehaviour::Set",
    "TutorialManager::StartMainTutorial",
    "MarketStandBehaviour::Initialize",
    "QuestsManager::Initialize",
    "CameraManager::Initialize",
    "OutmapStorybookBehaviour::Info::UpdateFromProfile",
    "QuestsManager::UpdateScrollRect",
    "SocialUIBehaviour::LoadSocialData",
    "QuestsManager::TryShowBenGreeting",
    "BankManager::UpdateTargets",
    "BankManager::UpdateTimers",
    "BankManager::UpdateBankOfferIcon",
    "HudUIBehaviour::Initialize",
    "BalloonSellerBehaviour::InitData",
    "PostmanBehaviour::InitData",
    "OutmapFortuneWheelBehaviour::Data::InitOnGameStart",
    "SeasonEventManager::InitEvents",
    "TutorialShowUIBehaviour::InitConfig",
    "ChefBehaviour::Initialize",
    "OnLeveledUp feature handlers",
    "OrderBoardBehaviour::InitStaticParams",
    "TruckBehaviour::InitStaticParams",
    "OrderBoardBehaviour::LoadData",
    "DailyBonus5DayUIBehaviour::OnLoadDailyBonus",
    "Adventures::AdventureMainManager::CheckAnnounce",
    "ParcelReceiveUIBehaviour::Show",
    "MapObjectsManager::UpdateVisitors",
    "TutorialManager::TryStartTutorialsOnLevelUp",
    "HolidayGiftManager::InitConfig",
    "OfferWithTimerUIBehaviour::InitConfig",
    "OfferRandomUIBehaviour::InitConfig",
    "OfferWithTimerManager::InitConfig",
    "WebViewBehaviour::InitParams",
    "CoopEventLeagueStatusPanelUIBehaviour::InitParams",
};

TEST_F(FarmBuild, ReturningPlayerRunsTheFirstLoadsInOrderAndEndsFiveFramesAfterTheWait) {
    // One text is held before the start, so the empty list further down shows a replay and not a
    // list that was empty from the beginning.
    CoopChatUIBehaviour::deferredSocketMessageList.push_back("help:1");
    MainManager* root = Start();
    StepUntil([] { return MainManager::farmInitOutcome != MainManager::FarmInitOutcome::Running; });
    ASSERT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::TermsAccepted);
    // Taken on the frame where the outcome is first seen, while the farm is not yet initialized.
    // The difference measured below counts from here, so no frame may be stepped between the wait
    // above and this line.
    const std::int64_t waitEnded = harness->frame();
    // The held socket texts were replayed before the wait.
    EXPECT_TRUE(CoopChatUIBehaviour::deferredSocketMessageList.empty());
    EXPECT_FALSE(TutorialManager::isWaitStartTutorialAtPreloader) << "the tutorials may start";
    EXPECT_FALSE(MainManager::isInitialized());
    // The small frame limit makes a farm that never opens fail at the assertion below instead of
    // stepping on for long.
    StepUntil([&] { return MainManager::isInitialized(); }, 20);
    ASSERT_TRUE(MainManager::isInitialized());
    // Nothing held the wait, so it passed at a frame's end: the five frame
    // ends counted from there are those of the next five frames.
    EXPECT_EQ(harness->frame() - waitEnded, 5);
    EXPECT_TRUE(root->isInited);
    EXPECT_TRUE(MainManager::isInitialInitialized);
    EXPECT_FALSE(root->initializeRoutine.IsValid());
    // The start-up data and configuration are let go once the farm is open, so nothing may count
    // on reading these two nodes after the build.
    EXPECT_TRUE(root->m_JSONNodeData.IsNull());
    EXPECT_TRUE(root->m_JSONNodeConfig.IsNull());

    // Comparing the whole list catches a missing, extra, repeated or swapped load alike. The main
    // tutorial's step is on the list for a returning player too, so the list cannot tell whether a
    // tutorial was started; that is checked separately.
    EXPECT_EQ(FirstLoads(), kFirstLoads);
    // A returning player is past the main tutorial: none is queued.
    EXPECT_FALSE(NotInClient::WasReached("TutorialManager::StartMainTutorial"));
    // Unbuilt features show as such.
    EXPECT_TRUE(NotInClient::WasReached("PushNotifications::Initialize"));
}

// The build sets the scene's camera up: the closest zoom at the start position.
TEST_F(FarmBuild, TheFarmCameraStartsAtTheStartPositionAndClosestZoom) {
    // Filled in by the setup, which Start calls before it returns, so the pointer is valid by the
    // time the frames run.
    CameraManager* camera = nullptr;
    MainManager* root = Start([&camera](FarmBuild& build, MainManager&) {
        engine::GameObject* eye = build.harness->scene().CreateObject("FarmCamera");
        // A size of 3 lies well below the one expected at the end, so a build that left the camera
        // alone would be noticed.
        eye->AddComponent<engine::Camera>()->SetOrthographicSize(3.f);
        camera = eye->AddComponent<CameraManager>();
        MainManager::settings->camera.zoom_min = 1.f;
        MainManager::settings->camera.zoom_max = 1.5f;
    });
    RunToEnd(*root);
    ASSERT_TRUE(root->isInited);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), CameraManager::minOrthographicSize());
    // The check above compares the camera with a computed minimum, and both could be wrong
    // together. This fixed lower bound also rules out a minimum that was never worked out and the
    // starting size of 3.
    EXPECT_GT(camera->orthographicSize(), 8.f);
    EXPECT_FLOAT_EQ(camera->position().x, CameraManager::START_POSITION.x);
    EXPECT_FLOAT_EQ(camera->position().y, CameraManager::START_POSITION.y);
    EXPECT_FLOAT_EQ(camera->position().z, camera->offsetZ);
}

// The map's two handlers (stages, speed-up) are followed on a placed map in
// the map's own tests.
TEST_F(FarmBuild, LevelUpAfterTheBuildReachesTheFeatureHandlers) {
    // The build must have ended first: hooking up the OnLeveledUp feature handlers is itself one
    // of the first loads, so an earlier signal would find them missing.
    MainManager* root = Start();
    RunToEnd(*root);
    // The fortune wheel opens at the level reached: the level-up fetches its cycle.
    OutmapFortuneWheelBehaviour::info(
        OutmapFortuneWheelBehaviour::Info(engine::JSONNode::Parse(R"({"active": true, "unlock": {"lvl": 8}})")));
    ProfileManager::SetLevel(8);
    // Setting the level alone must not start the wheel's fetch. With that settled here, the
    // loading flag seen after the signal can only come from a handler.
    ASSERT_FALSE(OutmapFortuneWheelBehaviour::data().m_IsDataLoading);
    // Level 8 reloads the timed adventures' list once the adventure list is in.
    Adventures::AdventureMainManager::isListLoaded = true;
    // Level 8 is put on the list of event levels and the timed list is marked as loaded, so that
    // the flag falling back to false after the signal shows a new request.
    Adventures::AdventureMainManager::eventAvailableLevelList = {8};
    Adventures::AdventureMainManager::jsonAdventureEventMetaLoaded = true;
    // The signal is sent by hand with the level already set to 8, so handlers see the same number
    // in their argument and in the profile.
    root->OnLeveledUp.Emit(8);
    // The board asks for its list again and waits for it.
    EXPECT_FALSE(OrderBoardBehaviour::dataSet());
    EXPECT_TRUE(OutmapFortuneWheelBehaviour::data().m_IsDataLoading) << "the wheel's fetch is on its way";
    EXPECT_FALSE(Adventures::AdventureMainManager::jsonAdventureEventMetaLoaded) << "the timed list is asked for again";
}

// One way for the build to end. The setup changes a returning player's answers before the start,
// and the other fields say what must hold once the routine has finished.
struct OutcomeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    std::function<void(FarmBuild&, MainManager&)> setup;
    MainManager::FarmInitOutcome outcome;
    bool initialized;        // m_Initialized once the routine has ended
    bool initialInitialized;
    const char* shown;       // the window asked for at the end, or ""
    bool errorWindow;
};

// Deriving from FarmBuild gives the parameterised test Start, which passes the fixture itself on
// to the case's setup.
class FarmBuildOutcome : public FarmBuild, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FarmBuildOutcome, EndsWithTheExpectedFlagsAndWindow) {
    const OutcomeCase& c = GetParam();
    // Without the built interface a window asked for says it has none to show.
    std::vector<std::string> logged;
    // The sink writes into a local vector through a reference, so it is replaced as soon as the
    // run is over and before the vector goes away.
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    MainManager* root = Start(c.setup);
    RunToEnd(*root);
    engine::Log::SetSink({});
    // Counts the log lines in which a window says it has nothing to show. The name is cut at the
    // first "::", so "UpdateRewardInfoBehaviour::Show" looks for "UpdateRewardInfoBehaviour: no "
    // in each line.
    const auto asked = [&logged](std::string_view window) {
        const std::string name(window.substr(0, window.find("::")));
        return static_cast<std::size_t>(std::count_if(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find(name + ": no ") != std::string::npos;
        }));
    };

    EXPECT_EQ(MainManager::farmInitOutcome, c.outcome);
    EXPECT_EQ(MainManager::isInitialized(), c.initialized);
    EXPECT_EQ(MainManager::isInitialInitialized, c.initialInitialized);
    // The root's own flag goes with the initial one, not with isInitialized. FirstRun and
    // NewerRelease show the difference: both end with the initial flag set while the farm is not
    // initialized.
    EXPECT_EQ(root->isInited, c.initialInitialized);
    // The expected name is turned into a std::string so that the text is compared and not two
    // pointers. A case that shows another window, or none, must give a count of exactly zero.
    EXPECT_EQ(asked("UpdateRewardInfoBehaviour::Show"), std::string(c.shown) == "UpdateRewardInfoBehaviour::Show" ? 1u : 0u);
    // This window is counted through the record of calls to features that are not built, not
    // through the log as the one above. Names added to the list are checked in the same way.
    for (const char* window : {"MigrateToNewAppWindowUIBehaviour::Initialize"}) {
        EXPECT_EQ(NotInClient::Count(window), std::string(c.shown) == window ? 1u : 0u) << window;
    }
    // Bad start-up data cannot be re-synchronised on a farm that never
    // opened: the error window asks for a restart at once.
    EXPECT_EQ(ui->isErrorReloadGame, c.errorWindow);
    EXPECT_FALSE(ui->IsSyncActive());
    // Bad data is found before any feature loads, so the list of loads must still be empty and
    // exactly one error is counted.
    if (c.errorWindow) {
        EXPECT_EQ(ui->m_ErrorFixes, 1);
        EXPECT_TRUE(FirstLoads().empty());
    }
    // The list is asserted to be non-empty before its last entry is read, because back() on an
    // empty vector is undefined.
    if (c.outcome == MainManager::FarmInitOutcome::MigratingPlayer) {
        // The migration window is the last thing the build does.
        ASSERT_FALSE(FirstLoads().empty());
        EXPECT_EQ(FirstLoads().back(), "MainManager::IsMigratingPlayer");
        EXPECT_FALSE(NotInClient::WasReached("TutorialManager::StartMainTutorial"));
    }
}

// The values after the outcome are, in order: initialized, initial initialized, the window shown
// and the error window. The four BadData rows each spoil a different thing, a missing map part, a
// missing info part, data of the wrong kind and a level of zero, and all must end the same way.
const OutcomeCase kOutcomes[] = {
    {"TermsAccepted", {}, MainManager::FarmInitOutcome::TermsAccepted, true, true, "", false},
    // The terms window a first run ends on needs the built interface: the
    // settings window tests open the farm that shows it.
    {"FirstRun",
     [](FarmBuild&, MainManager& root) { SetPlayerSettings(root, false, false); },
     MainManager::FarmInitOutcome::FirstRun, false, true, "", false},
    {"NewerRelease",
     [](FarmBuild&, MainManager&) { MainManager::settings->release_version = MainManager::VERSION_CODE + 1; },
     MainManager::FarmInitOutcome::NewerRelease, false, true, "UpdateRewardInfoBehaviour::Show", false},
    {"MigratingPlayer",
     [](FarmBuild&, MainManager& root) {
         // The main tutorial is left undone on purpose. Its step comes after the migration check
         // in the order of loads, so finding it not reached shows that the build stopped at the
         // migration window.
         SetPlayerSettings(root, false, true);
         MainManager::migrateData->active = true;
         // The list and the stored code have to agree, and the migration has to be active; with
         // any of these left out the player would not count as migrating.
         MainManager::migrateData->countryCodeList = {"XA"};
         engine::StoredSettings::SetString("user_country_code", "XA");
     },
     MainManager::FarmInitOutcome::MigratingPlayer, false, false, "MigrateToNewAppWindowUIBehaviour::Initialize",
     false},
    {"NoMapMain", [](FarmBuild&, MainManager& root) { root.m_JSONNodeData["map"].Remove("main"); },
     MainManager::FarmInitOutcome::BadData, false, false, "", true},
    {"NoSiloBarn", [](FarmBuild&, MainManager& root) { root.m_JSONNodeInfo.Remove("silo_barn"); },
     MainManager::FarmInitOutcome::BadData, false, false, "", true},
    {"DataNotAnObject", [](FarmBuild&, MainManager& root) { root.m_JSONNodeData = engine::JSONNode("text"); },
     MainManager::FarmInitOutcome::BadData, false, false, "", true},
    {"LevelZero", [](FarmBuild&, MainManager& root) { root.m_JSONNodeData["profile"]["level"] = 0; },
     MainManager::FarmInitOutcome::BadData, false, false, "", true},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, FarmBuildOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

// Start's defaults supply the returning player, so the only change needed is the switch for the
// update reward. The count must be exactly one, which also catches a window asked for twice.
TEST_F(FarmBuild, UpdateRewardOpensForAReturningPlayerOnTheCurrentRelease) {
    std::vector<std::string> logged;
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    MainManager* root = Start([](FarmBuild&, MainManager&) { MainManager::settings->release_update_reward = true; });
    RunToEnd(*root);
    engine::Log::SetSink({});
    // Without the built interface the window says it has none to offer.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& line) {
                                return line.find("UpdateRewardCollectBehaviour: no update reward window") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(FarmBuild, NewPlayerQueuesTheMainTutorialAndClearsTheUpdateReward) {
    std::vector<std::string> logged;
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    // The update reward is switched on together with the new player. Otherwise its flag being off
    // at the end and the silent log would prove nothing about the build clearing it.
    MainManager* root = Start([](FarmBuild&, MainManager& r) {
        SetPlayerSettings(r, false, true);
        r.m_JSONNodeData["profile"]["level"] = 1;
        MainManager::settings->release_update_reward = true;
        MainManager::settings->ruby_approve_from_start = true;
    });
    RunToEnd(*root);
    engine::Log::SetSink({});
    // The first run was handed in and ran: on this farm without the feed
    // mill and the chicken it ends at once and marks itself done.
    EXPECT_FALSE(TutorialManager::isMainTutorialInQue());
    EXPECT_TRUE(MainManager::myUserInfo->main_tutorial);
    EXPECT_TRUE(DailyBonus5DayUIBehaviour::isDailyBonusInited());
    EXPECT_FALSE(MainManager::settings->release_update_reward);
    // The setting for approval from the start has been carried over into the player's own record.
    EXPECT_TRUE(MainManager::myUserInfo->ruby_approve);
    // Looks for the bare class name, wider than the search in the test before, so any line from
    // that window fails the check whatever it says.
    EXPECT_TRUE(std::none_of(logged.begin(), logged.end(), [](const std::string& line) {
        return line.find("UpdateRewardCollectBehaviour") != std::string::npos;
    })) << "the update reward is not asked for";
}

TEST_F(FarmBuild, ErrorWindowWaitsWhileTheNoInternetWindowIsShown) {
    MainManager* root = Start([](FarmBuild& f, MainManager& r) {
        // Missing recipes are enough to make the data bad, which leads the build to the error
        // window that this test holds back.
        r.m_JSONNodeInfo.Remove("recipes");
        auto* noInternet = f.harness->scene().CreateObject("NoInternet")->AddComponent<NoInternetUIBehaviour>();
        f.ui->noInternetUI = noInternet;
    });
    // Stops at the outcome and not at the end of the routine, because the time between the two is
    // what is looked at here.
    StepUntil([] { return MainManager::farmInitOutcome == MainManager::FarmInitOutcome::BadData; });
    // Ten frames with the no-internet window still up show that the error window is really held
    // back and not just a frame or two late.
    harness->Step(10);
    EXPECT_FALSE(ui->isErrorReloadGame);
    // Hiding the window is the only change, so the error window appearing within two frames must
    // come from the wait being released.
    ui->noInternetUI->SetActive(false);
    harness->Step(2);
    EXPECT_TRUE(ui->isErrorReloadGame);
    EXPECT_FALSE(root->initializeRoutine.IsValid());
}

// Follows the map's counter frame by frame. With twelve trees and a budget of five, the frames
// that place something must add 5, 5 and 2.
TEST_F(FarmBuild, MapObjectsArePlacedTheBudgetPerFrame) {
    // The farm's registry and a tree template: the player's twelve trees are
    // made and placed through the map loader.
    testsupport::TempFolder resources{"farm-build-templates"};
    std::filesystem::create_directories(resources.Path() / "Prefabs");
    std::ofstream(resources.Path() / "Prefabs/tree.prefab") << R"({"name": "tree", "components": ["BaseMapObjectBehaviour"],
        "children": [{"name": "MapObject", "components": ["MapObjectBehaviour", "TreeBehaviour"]}]})";
    // The resource root is static and outlives the test, so it is put back at the end. That
    // happens only after the build is over, since the tree template is read from this folder.
    engine::Resources::SetRoot(resources.Path());
    MainManager* root = MakeRoot();
    // The map manager and its two parent objects are made before the routine starts, so that they
    // exist when the build begins to place objects. This is why the test does not go through
    // Start.
    auto* map = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
    map->player_objects = harness->scene().CreateObject("PlayerObjects");
    map->static_objects = harness->scene().CreateObject("StaticObjects");
    FillAnswers(*root, 7, 12);
    SetPlayerSettings(*root, true, true);
    MainManager::placedObjectByFrameCountInFrame = 5;
    root->initializeRoutine = root->StartRoutine(root->Initialize());
    std::vector<int> perFrame;
    int seen = 0;
    // The loop ends once all twelve are placed. The limit of 200 frames keeps a build that places
    // too few from running on, and the comparison below then fails.
    for (int i = 0; i < 200 && seen < 12; ++i) {
        harness->Step();
        const int now = map->placedObjectByFrameCounter;
        // Frames that place nothing are left out, so the frames before the placing begins do not
        // show up in the list. As one frame is stepped at a time, each difference is the work of a
        // single frame.
        if (now != seen) {
            perFrame.push_back(now - seen);
            seen = now;
        }
    }
    EXPECT_EQ(perFrame, (std::vector<int>{5, 5, 2}));
    EXPECT_EQ(map->GetMapObjects("tree_").size(), 12u);
    RunToEnd(*root);
    engine::Resources::ResetStaticParams();
}

TEST_F(FarmBuild, BundleWaitMovesTwiceAsFastForAReturningPlayer) {
    for (const bool returning : {true, false}) {
        // Each pass gets a fresh fixture, so the second player does not start from the first one's
        // finished build. The calls still pair up with those the test framework makes before and
        // after the test body.
        TearDown();
        SetUp();
        MainManager* root = MakeRoot();
        FillAnswers(*root);
        SetPlayerSettings(*root, returning, true);
        root->initializeRoutine = root->StartRoutine(root->Initialize());
        // The first frame's delta is the harness frame time; the fraction
        // never exceeds the real progress (1 with nothing to load).
        const float first = root->m_AssetBundleProgressUI;
        harness->Step();
        const float second = root->m_AssetBundleProgressUI;
        // With a frame of 0.02 seconds, for example, the shown progress grows by 0.04 for a
        // returning player and by 0.02 for a new one.
        const double step = (returning ? 2.0 : 1.0) * harness->frameSeconds();
        EXPECT_NEAR(second - first, step, 1e-6) << returning << " " << first << " " << second;
        RunToEnd(*root);
        EXPECT_EQ(root->m_AssetBundleProgressUI, 1.f);
    }
}

// The wait for the first answers, over every way a feature can hold it.
struct WaitCase {
    // Only printed when a case fails, to tell which row it was; all rows run inside one test.
    const char* name;
    // Changes a set of answers in which everything has arrived. A plain function pointer is enough
    // because none of the setters captures anything.
    void (*set)(MainManager::FirstAnswers&);
    bool coopMember;
    bool islandsUnlocked;
    bool arrived;
};

// The starting point for each case: everything unlocked and every answer in, so only what a case
// switches off can hold the wait. A flag added to FirstAnswers should be set here too, or all
// cases would run with its default.
MainManager::FirstAnswers AllArrived() {
    MainManager::FirstAnswers a;
    a.socialDataInited = a.orderBoardDataSet = a.coopHouseInfoInited = a.coopEventDataInited = true;
    a.coopChatMessagesGot = a.shipOrdersDataInited = a.treasureInited = a.dirigibleDataInited = true;
    a.coopHouseUnlocked = a.shipOrdersUnlocked = a.dirigibleUnlocked = true;
    return a;
}

// The decision depends only on its arguments, so no farm is built. Social lists and the order
// board hold the wait regardless; house, ship orders and airship only when unlocked; the treasure
// only with the islands. The co-op event needs both membership and an unlocked house.
TEST(FarmBuildFirstAnswers, EachFeatureHoldsTheWaitOnlyWhenItApplies) {
    const WaitCase cases[] = {
        {"AllArrived", [](MainManager::FirstAnswers&) {}, true, true, true},
        {"SocialLists", [](MainManager::FirstAnswers& a) { a.socialDataInited = false; }, false, false, false},
        {"OrderBoard", [](MainManager::FirstAnswers& a) { a.orderBoardDataSet = false; }, false, false, false},
        {"CoopHouseInfo", [](MainManager::FirstAnswers& a) { a.coopHouseInfoInited = false; }, false, false, false},
        {"LockedCoopHouseInfo",
         [](MainManager::FirstAnswers& a) { a.coopHouseUnlocked = a.coopHouseInfoInited = false; }, false, false, true},
        {"CoopEventForNonMember", [](MainManager::FirstAnswers& a) { a.coopEventDataInited = false; }, false, false, true},
        {"CoopEventForMember", [](MainManager::FirstAnswers& a) { a.coopEventDataInited = false; }, true, false, false},
        // A member of a co-op whose house is locked still waits for the chat history.
        {"ChatWithLockedHouse",
         [](MainManager::FirstAnswers& a) {
             // This row and EventWithLockedHouse differ only in the chat messages. The other one
             // passes, so it must be the chat that holds the wait here.
             a.coopHouseUnlocked = a.coopHouseInfoInited = a.coopEventDataInited = a.coopChatMessagesGot = false;
         },
         true, false, false},
        {"EventWithLockedHouse",
         [](MainManager::FirstAnswers& a) { a.coopHouseUnlocked = a.coopHouseInfoInited = a.coopEventDataInited = false; },
         true, false, true},
        {"ShipOrders", [](MainManager::FirstAnswers& a) { a.shipOrdersDataInited = false; }, false, false, false},
        {"LockedShipOrders",
         [](MainManager::FirstAnswers& a) { a.shipOrdersUnlocked = a.shipOrdersDataInited = false; }, false, false, true},
        {"TreasureWithIslands", [](MainManager::FirstAnswers& a) { a.treasureInited = false; }, false, true, false},
        {"TreasureWithoutIslands", [](MainManager::FirstAnswers& a) { a.treasureInited = false; }, false, false, true},
        {"Airship", [](MainManager::FirstAnswers& a) { a.dirigibleDataInited = false; }, false, false, false},
        {"LockedAirship",
         [](MainManager::FirstAnswers& a) { a.dirigibleUnlocked = a.dirigibleDataInited = false; }, false, false, true},
    };
    for (const WaitCase& c : cases) {
        // A new copy for each row, so that what one case switches off does not carry over into the
        // next.
        MainManager::FirstAnswers answers = AllArrived();
        c.set(answers);
        EXPECT_EQ(MainManager::FirstAnswersArrived(answers, c.coopMember, c.islandsUnlocked), c.arrived) << c.name;
    }
}

TEST_F(FarmBuild, DataOfAFeatureNotInTheClientIsNotWaitedFor) {
    MainManager* root = MakeRoot();
    FillAnswers(*root);
    SetPlayerSettings(*root, true, true);
    // The handle is not kept, so RunToEnd cannot be used; the condition below never holds and
    // simply steps the 120 frames given as the limit.
    root->StartRoutine(root->Initialize());
    StepUntil([] { return false; }, 120);
    EXPECT_NE(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::Running);
    // A farm without the co-op event pier has no event to wait for.
    EXPECT_TRUE(CoopEventBehaviour::isDataInited());
}

// A device, the configuration it meets and the number of objects per frame that must result. An
// expected 5 means that the budget stayed as it was.
struct BudgetCase {
    const char* name;
    const char* params;
    const char* uniqueId;
    const char* model;
    int memory;
    int expected;
};

// Built on the plain fixture, since the check can be called directly without starting a farm.
class PlacingBudget : public FarmBuildFixture, public ::testing::WithParamInterface<BudgetCase> {};

// "Phone A1" matches "Phone A" first, and 1024 is within 2048, so the budget is 2. At 4096 the
// limit fails and the budget stays 5, although the later entry "Phone" would match and give 9.
TEST_P(PlacingBudget, FollowsTheFirstMatchingDeviceClass) {
    const BudgetCase& c = GetParam();
    engine::DeviceInfoOverrides overrides;
    overrides.uniqueId = c.uniqueId;
    overrides.model = c.model;
    overrides.memoryMB = c.memory;
    engine::DeviceInfo::SetOverrides(overrides);
    MainManager::CheckIsChangeMapObjectPlaceByFrame(engine::JSONNode::Parse(c.params));
    EXPECT_EQ(MainManager::placedObjectByFrameCountInFrame, c.expected);
}

TEST_F(FarmBuild, ReadingTheFeatureConfigurationBuildsTheTileGrid) {
    // The grid is static, so it is checked to be empty first; otherwise tiles left from elsewhere
    // could pass for the build's work.
    EXPECT_TRUE(TerrainManager::m_Tiles.empty());
    MainManager* root = Start();
    RunToEnd(*root);
    EXPECT_EQ(TerrainManager::m_TilesOffset, (engine::Vector3{0.f, 23.5f, 0.f}));
    // Both borders are included in the grid, hence the <= on each side. The assertion stops at the
    // first missing tile and prints its coordinates.
    for (int x = TerrainManager::borderMinX; x <= TerrainManager::borderMaxX; ++x) {
        for (int y = TerrainManager::borderMinY; y <= TerrainManager::borderMaxY; ++y) {
            ASSERT_TRUE(TerrainManager::m_Tiles.contains(engine::Vector2Int{x, y})) << x << ", " << y;
        }
    }
    EXPECT_FALSE(TerrainManager::m_TilesIsland.empty());
}

// The order of the list matters: the more exact name stands before the shorter one that also
// matches it. The "other" part is for devices that match no entry.
constexpr const char* kBudget =
    R"({"check":1,"list":[{"device_name":"Phone A","system_memory_size":2048,"count":2},)"
    R"({"device_name":"Phone","system_memory_size":8000,"count":9}],)"
    R"("other":{"system_memory_size":3000,"count":3}})";

// "Tablet" matches no entry, so "other" decides: 2000 is within 3000 and gives 3, while 4000 is
// not and leaves 5. The check counts as on when it is the text "1" as well, and a unique id of
// "n/a" keeps the budget even for a model that matches.
const BudgetCase kBudgets[] = {
    {"MatchedSmallDevice", kBudget, "id", "Phone A1", 1024, 2},
    // The matched class ends the search even when its memory limit fails.
    {"MatchedButMoreMemoryKeepsBudget", kBudget, "id", "Phone A1", 4096, 5},
    {"OtherApplies", kBudget, "id", "Tablet", 2000, 3},
    {"OtherTooMuchMemory", kBudget, "id", "Tablet", 4000, 5},
    {"NoCheck", R"({"check":0,"other":{"system_memory_size":9999,"count":1}})", "id", "Tablet", 10, 5},
    {"CheckAsText", R"({"check":"1","other":{"system_memory_size":9999,"count":1}})", "id", "Tablet", 10, 1},
    {"UnknownDevice", kBudget, "n/a", "Phone A1", 1024, 5},
    {"NullNode", "null", "id", "Phone A1", 1024, 5},
};

INSTANTIATE_TEST_SUITE_P(Devices, PlacingBudget, ::testing::ValuesIn(kBudgets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
