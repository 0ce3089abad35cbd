// The cold-start farm build over frames: its steps in order, the placing
// budget, the bundle wait, the wait for the features' first answers and the
// five ways it ends.

#include "src/net/NoInternetUIBehaviour.h"
#include "tests/core/FarmBuildFixture.h"

namespace {

void SetCoopMember(bool member) {
    CoopHouseBehaviour::data = std::make_shared<CoopHouseBehaviour::Data>();
    CoopHouseBehaviour::data->HasCoop = member;
    if (member) {
        CoopHouseBehaviour::data->CurrentCoop = std::make_shared<CoopHouseBehaviour::CoopData>();
    }
}

void SetPlayerSettings(MainManager& root, bool mainTutorial, bool acceptTerms) {
    engine::JSONNode settings = engine::JSONNode::Object();
    settings["main_tutorial"] = mainTutorial;
    settings["accept_terms"] = acceptTerms;
    settings["isInited"] = true;
    root.m_JSONNodeData["profile"]["settings"] = settings.ToString();
}

class FarmBuild : public FarmBuildFixture {
public:

    MainManager* Start(const std::function<void(FarmBuild&, MainManager&)>& setup = {}) {
        MainManager* root = MakeRoot();
        FillAnswers(*root);
        SetPlayerSettings(*root, true, true);
        AnswerAll(true);
        if (setup) {
            setup(*this, *root);
        }
        root->initializeRoutine = root->StartRoutine(root->Initialize());
        return root;
    }

    void RunToEnd(MainManager& root) {
        StepUntil([&] { return MainManager::farmInitOutcome != MainManager::FarmInitOutcome::Running &&
                               !root.initializeRoutine.IsValid(); });
        harness->Step(8);
    }
};

// The features' first loads of a returning player, in the order the farm needs them.
const std::vector<std::string> kFirstLoads = {
    "CoopChatUIBehaviour::GetChatMessages",
    "StorageBehaviour::SetFills",
    "MainManager::SortAll",
    "TutorialUIBehaviour::CharacterPosition::InitParams",
    "TutorialUIBehaviour::InitStaticParams",
    "UnlockInfoUIBehaviour::CharacterPosition::InitParams",
    "ProfileManager::SetAdventureData",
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
    "OrderBoardBehaviour::InitStaticParams",
    "TruckBehaviour::InitStaticParams",
    "OrderBoardBehaviour::LoadData",
    "DailyBonus5DayUIBehaviour::OnLoadDailyBonus",
    "ParcelReceiveUIBehaviour::Show",
    "MapObjectsManager::UpdateVisitors",
    "TutorialManager::TryStartTutorialsOnLevelUp",
    "HolidayGiftManager::InitConfig",
    "OfferWithTimerUIBehaviour::InitConfig",
    "OfferRandomUIBehaviour::InitConfig",
    "OfferWithTimerManager::InitConfig",
    "WebViewBehaviour::InitParams",
    "CoopEventLeagueStatusPanelUIBehaviour::InitParams",
    "progress.step LAST_STEPS",
};

TEST_F(FarmBuild, ReturningPlayerRunsStepsInOrderOverFramesAndEndsFiveFramesAfterTheWait) {
    Record({"MapObjectsManager::PreInitialize", "TerrainManager::Initialize", "UIManager::InitializeByFrame",
            "CoopChatUIBehaviour::GetChatMessages", "TutorialManager::TryStartTutorialsOnStart",
            "PreloaderUIBehaviour::Hide"});
    CoopChatUIBehaviour::deferredSocketMessageList.push_back("help:1");
    MainManager* root = Start([](FarmBuild& f, MainManager&) { f.SetCondition("SocialUIBehaviour::IsDataInited", false); });

    StepUntil([&] { return !frames["CoopChatUIBehaviour::GetChatMessages"].empty(); });
    harness->Step(5);
    // Held in the wait for the social lists; the held socket texts were replayed before it.
    EXPECT_TRUE(frames["TutorialManager::TryStartTutorialsOnStart"].empty());
    EXPECT_TRUE(CoopChatUIBehaviour::deferredSocketMessageList.empty());
    EXPECT_FALSE(root->isInited);

    SetCondition("SocialUIBehaviour::IsDataInited", true);
    StepUntil([&] { return !frames["TutorialManager::TryStartTutorialsOnStart"].empty(); });
    const std::int64_t waitEnded = frames["TutorialManager::TryStartTutorialsOnStart"][0];
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::TermsAccepted);
    StepUntil([&] { return MainManager::isInitialized(); }, 20);
    ASSERT_EQ(frames["PreloaderUIBehaviour::Hide"].size(), 1u);
    // Five frame ends, the first of them the current frame's.
    EXPECT_EQ(frames["PreloaderUIBehaviour::Hide"][0] - waitEnded, 4);
    EXPECT_TRUE(root->isInited);
    EXPECT_TRUE(MainManager::isInitialInitialized);
    EXPECT_FALSE(root->initializeRoutine.IsValid());
    EXPECT_TRUE(root->m_JSONNodeData.IsNull());
    EXPECT_TRUE(root->m_JSONNodeConfig.IsNull());

    // Heavy steps land on different frames.
    EXPECT_LT(frames["MapObjectsManager::PreInitialize"][0], frames["TerrainManager::Initialize"][0]);
    EXPECT_LT(frames["TerrainManager::Initialize"][0], frames["UIManager::InitializeByFrame"][0]);
    EXPECT_TRUE(IsSubsequence(kFirstLoads, Calls()));
    // A returning player is past the main tutorial: none is queued.
    const auto calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "TutorialManager::StartMainTutorial (unregistered)"), 0);
    // Unbuilt features show as such.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "HudUIBehaviour::Initialize (unregistered)"), calls.end());
}

TEST_F(FarmBuild, LevelUpAfterTheBuildReachesTheFourHandlersInOrder) {
    MainManager* root = Start();
    RunToEnd(*root);
    const std::vector<std::string> handlers = {"MapObjectsManager::UpdateStages (unregistered)",
                                               "OrderBoardBehaviour::LoadData (unregistered)",
                                               "OutmapFortuneWheelBehaviour::Data::CheckInited (unregistered)",
                                               "Adventures::AdventureMainManager::OnLevelUp (unregistered)"};
    const std::size_t before = Calls().size();
    root->OnLeveledUp.Emit(8);
    const auto calls = Calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()), handlers);
}

struct OutcomeCase {
    const char* name;
    std::function<void(FarmBuild&, MainManager&)> setup;
    MainManager::FarmInitOutcome outcome;
    bool initialized;        // m_Initialized once the routine has ended
    bool initialInitialized;
    const char* shown;       // the window asked for at the end, or ""
    bool errorWindow;
};

class FarmBuildOutcome : public FarmBuild, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FarmBuildOutcome, EndsWithTheExpectedFlagsAndWindow) {
    const OutcomeCase& c = GetParam();
    Record({"UIManager::termsUI::Show", "UIManager::updateRewardInfoBehaviour::Show",
            "MigrateToNewAppWindowUIBehaviour::Initialize", "PreloaderUIBehaviour::Hide",
            "TutorialManager::StartMainTutorial", "UpdateRewardCollectBehaviour::Show"});
    MainManager* root = Start(c.setup);
    RunToEnd(*root);

    EXPECT_EQ(MainManager::farmInitOutcome, c.outcome);
    EXPECT_EQ(MainManager::isInitialized(), c.initialized);
    EXPECT_EQ(MainManager::isInitialInitialized, c.initialInitialized);
    EXPECT_EQ(root->isInited, c.initialInitialized);
    EXPECT_EQ(frames["PreloaderUIBehaviour::Hide"].size(), c.initialized ? 1u : 0u);
    for (const char* window : {"UIManager::termsUI::Show", "UIManager::updateRewardInfoBehaviour::Show",
                               "MigrateToNewAppWindowUIBehaviour::Initialize"}) {
        EXPECT_EQ(frames[window].size(), std::string(c.shown) == window ? 1u : 0u) << window;
    }
    ASSERT_EQ(ui->errorRequests().size(), c.errorWindow ? 1u : 0u);
    if (c.errorWindow) {
        EXPECT_EQ(ui->errorRequests()[0].errorCode, UIManager::ErrorCode::Internet);
        EXPECT_EQ(ui->errorRequests()[0].url, std::string());
        EXPECT_EQ(ui->errorRequests()[0].syncType, UIManager::SyncType::Default);
    }
    if (c.outcome == MainManager::FarmInitOutcome::MigratingPlayer) {
        EXPECT_TRUE(frames["TutorialManager::StartMainTutorial"].empty());
    }
}

const OutcomeCase kOutcomes[] = {
    {"TermsAccepted", {}, MainManager::FarmInitOutcome::TermsAccepted, true, true, "", false},
    {"FirstRun",
     [](FarmBuild&, MainManager& root) { SetPlayerSettings(root, false, false); },
     MainManager::FarmInitOutcome::FirstRun, false, true, "UIManager::termsUI::Show", false},
    {"NewerRelease",
     [](FarmBuild&, MainManager&) { MainManager::settings->release_version = MainManager::VERSION_CODE + 1; },
     MainManager::FarmInitOutcome::NewerRelease, false, true, "UIManager::updateRewardInfoBehaviour::Show", false},
    {"MigratingPlayer",
     [](FarmBuild&, MainManager& root) {
         SetPlayerSettings(root, false, true);
         MainManager::migrateData->active = true;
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

TEST_F(FarmBuild, UpdateRewardOpensForAReturningPlayerOnTheCurrentRelease) {
    Record({"UpdateRewardCollectBehaviour::Show"});
    MainManager* root = Start([](FarmBuild&, MainManager&) { MainManager::settings->release_update_reward = true; });
    RunToEnd(*root);
    EXPECT_EQ(frames["UpdateRewardCollectBehaviour::Show"].size(), 1u);
}

TEST_F(FarmBuild, NewPlayerQueuesTheMainTutorialAndClearsTheUpdateReward) {
    Record({"TutorialManager::StartMainTutorial", "DailyBonus5DayUIBehaviour::isDailyBonusInited",
            "UpdateRewardCollectBehaviour::Show"});
    MainManager* root = Start([](FarmBuild&, MainManager& r) {
        SetPlayerSettings(r, false, true);
        MainManager::settings->release_update_reward = true;
        MainManager::settings->ruby_approve_from_start = true;
    });
    RunToEnd(*root);
    EXPECT_EQ(frames["TutorialManager::StartMainTutorial"].size(), 1u);
    EXPECT_EQ(frames["DailyBonus5DayUIBehaviour::isDailyBonusInited"].size(), 1u);
    EXPECT_FALSE(MainManager::settings->release_update_reward);
    EXPECT_TRUE(MainManager::myUserInfo->ruby_approve);
    EXPECT_TRUE(frames["UpdateRewardCollectBehaviour::Show"].empty());
}

TEST_F(FarmBuild, ErrorWindowWaitsWhileTheNoInternetWindowIsShown) {
    MainManager* root = Start([](FarmBuild& f, MainManager& r) {
        r.m_JSONNodeInfo.Remove("recipes");
        auto* noInternet = f.harness->scene().CreateObject("NoInternet")->AddComponent<NoInternetUIBehaviour>();
        f.ui->noInternetUI = noInternet;
    });
    StepUntil([] { return MainManager::farmInitOutcome == MainManager::FarmInitOutcome::BadData; });
    harness->Step(10);
    EXPECT_TRUE(ui->errorRequests().empty());
    ui->noInternetUI->SetActive(false);
    harness->Step(2);
    EXPECT_EQ(ui->errorRequests().size(), 1u);
    EXPECT_FALSE(root->initializeRoutine.IsValid());
}

TEST_F(FarmBuild, MapObjectsArePlacedTheBudgetPerFrame) {
    Record({"MapObjectsManager::PlaceMapObject"});
    MainManager* root = MakeRoot();
    FillAnswers(*root, 7, 12);
    SetPlayerSettings(*root, true, true);
    AnswerAll(true);
    MainManager::placedObjectByFrameCountInFrame = 5;
    root->initializeRoutine = root->StartRoutine(root->Initialize());
    RunToEnd(*root);
    const auto& placed = frames["MapObjectsManager::PlaceMapObject"];
    ASSERT_EQ(placed.size(), 12u);
    std::map<std::int64_t, int> perFrame;
    for (auto frame : placed) {
        ++perFrame[frame];
    }
    ASSERT_EQ(perFrame.size(), 3u);
    std::vector<int> counts;
    for (const auto& [frame, count] : perFrame) {
        (void)frame;
        counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<int>{5, 5, 2}));
}

TEST_F(FarmBuild, BundleWaitMovesTwiceAsFastForAReturningPlayer) {
    for (const bool returning : {true, false}) {
        TearDown();
        SetUp();
        Record({"progress.fraction ASSET_BUNDLE_LOADING"});
        MainManager* root = MakeRoot();
        FillAnswers(*root);
        SetPlayerSettings(*root, returning, true);
        AnswerAll(true);
        root->initializeRoutine = root->StartRoutine(root->Initialize());
        RunToEnd(*root);
        const auto& shown = inputs["progress.fraction ASSET_BUNDLE_LOADING"];
        ASSERT_GE(shown.size(), 3u);
        const double step = (returning ? 2.0 : 1.0) * harness->frameSeconds();
        // The first frame's delta is the harness frame time; the fraction
        // never exceeds the real progress (1 with nothing to load).
        EXPECT_NEAR(shown[1].AsDouble() - shown[0].AsDouble(), step, 1e-6)
            << returning << " " << shown[0].AsDouble() << " " << shown[1].AsDouble();
        for (const auto& value : shown) {
            EXPECT_LE(value.AsDouble(), 1.0);
        }
        EXPECT_EQ(shown.back().AsDouble(), 1.0);
    }
}

TEST_F(FarmBuild, NonMemberSkipsCoopWaitsAndIslandUnlockIsReadOnce) {
    MainManager* root = Start([](FarmBuild& f, MainManager&) {
        SetCoopMember(false);
        f.SetCondition("CoopEventBehaviour::isDataInited", false);
        f.SetCondition("CoopChatUIBehaviour::isMessagesGot", false);
        f.SetCondition("MapObjectsManager::IsUnlocked(27)", false);
        f.SetCondition("TreasureIslandBehaviour::isTreasureInited", false);
    });
    // The islands unlock during the wait: the build still does not wait for them.
    StepUntil([] {
        const auto calls = FeatureRegistry::Calls();
        return std::find(calls.begin(), calls.end(), "progress.step LAST_STEPS (unregistered)") != calls.end();
    });
    harness->Step(2);
    SetCondition("MapObjectsManager::IsUnlocked(27)", true);
    RunToEnd(*root);
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::TermsAccepted);
}

TEST_F(FarmBuild, CoopMemberWithLockedHouseStillWaitsForTheChatHistory) {
    FeatureRegistry::InstallAction("TutorialManager::TryStartTutorialsOnStart", [](const engine::JSONNode&) {});
    MainManager* root = Start([](FarmBuild& f, MainManager&) {
        SetCoopMember(true);
        f.SetCondition("CoopHouseBehaviour::m_IsUnlocked", false);
        f.SetCondition("CoopHouseBehaviour::isInfoInited", false);
        f.SetCondition("CoopEventBehaviour::isDataInited", false);
        f.SetCondition("CoopChatUIBehaviour::isMessagesGot", false);
    });
    harness->Step(60);
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::Running);
    SetCondition("CoopChatUIBehaviour::isMessagesGot", true);
    RunToEnd(*root);
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::TermsAccepted);
}

TEST_F(FarmBuild, DataOfAFeatureNotInTheClientIsNotWaitedFor) {
    MainManager* root = MakeRoot();
    FillAnswers(*root);
    SetPlayerSettings(*root, true, true);
    root->StartRoutine(root->Initialize());
    harness->Step(120);
    EXPECT_NE(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::Running);
    // The skipped wait is listed, never passed over silently.
    const auto& missing = FeatureRegistry::UnansweredConditions();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "SocialUIBehaviour::IsDataInited"), missing.end());
}

struct BudgetCase {
    const char* name;
    const char* params;
    const char* uniqueId;
    const char* model;
    int memory;
    int expected;
};

class PlacingBudget : public FarmBuildFixture, public ::testing::WithParamInterface<BudgetCase> {};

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

constexpr const char* kBudget =
    R"({"check":1,"list":[{"device_name":"Phone A","system_memory_size":2048,"count":2},)"
    R"({"device_name":"Phone","system_memory_size":8000,"count":9}],)"
    R"("other":{"system_memory_size":3000,"count":3}})";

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
