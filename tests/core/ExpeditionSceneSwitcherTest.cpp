// Travel from the farm to an adventure scene and back: the kept switcher,
// the leave-farm snapshot, the bundles unloaded on the way, and the rebuild
// from kept state that sends no request but the level-up's quest list.

#include <chrono>
#include <cmath>
#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "src/adventure/competition/TravelAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ColdStartSteps.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/services/Bundle.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/farm/map/MapObjectsManager.h"
#include "tests/core/FarmBuildFixture.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

MainManager::BundlePtr MakeBundle(const std::string& sname, const std::string& tag, bool scene) {
    engine::BundleWriter writer(sname, 1);
    if (scene) {
        EXPECT_TRUE(writer.AddScene("scenes/Adventure1.scene", {'{', '}'}));
    } else {
        EXPECT_TRUE(writer.AddAsset("textassets/check_bundle.txt", engine::AssetKind::Text,
                                    {'{', '}'}));
    }
    auto written = writer.WriteToMemory();
    EXPECT_TRUE(written.ok) << written.error;
    auto loaded = engine::AssetBundle::LoadFromMemory(written.bytes);
    EXPECT_TRUE(loaded) << loaded.detail;
    auto record = std::make_shared<MainManager::Bundle>();
    record->sname = sname;
    record->bundleTag = tag;
    record->bundle = loaded.bundle;
    return record;
}

class Travel : public FarmBuildFixture {
public:
    void SetUp() override {
        FarmBuildFixture::SetUp();
        ASSERT_TRUE(server.Start());
        WWWRequestManager::SetUrlDomain(server.BaseUrl() + "/");
        WWWRequestManager::SetMyUID("100001");
        engine::SceneManager::RegisterScene("MainScene", [](engine::Scene& scene) {
            scene.CreateObject("UI")->AddComponent<UIManager>()->BuildFarmInterface();
            scene.CreateObject("Main")->AddComponent<MainManager>();
            auto* map = scene.CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
            map->player_objects = scene.CreateObject("PlayerObjects");
            map->static_objects = scene.CreateObject("StaticObjects");
            scene.CreateObject("CenterSpriteRenderer");
            // Every farm scene holds a switcher; only the first one lives on.
            scene.CreateObject("Switcher")->AddComponent<ExpeditionSceneSwitcher>();
        });
        engine::SceneManager::RegisterScene("Adventure1", [](engine::Scene& scene) { scene.CreateObject("Adventure"); });
    }

    void TearDown() override {
        FarmBuildFixture::TearDown();
        server.Stop();
    }

    // A farm scene as a cold start leaves it.
    MainManager* FarmAfterColdStart() {
        MainManager::isInitialInitialized = true;
        ProfileManager::SetLevel(5);
        engine::SceneManager::LoadScene("MainScene");
        StepUntil([] { return MainManager::Singleton() && MainManager::Singleton()->isInited; });
        return MainManager::Singleton();
    }

    testserver::TestServer server;
};

TEST_F(Travel, RoundTripRebuildsTheFarmFromKeptStateWithoutARequest) {
    MainManager* farm = FarmAfterColdStart();
    ASSERT_NE(farm, nullptr);
    // The farm's first build waited for every window before it called the farm built.
    ASSERT_NE(UIManager::Singleton(), nullptr);
    EXPECT_TRUE(UIManager::Singleton()->isInitialized());
    ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
    ASSERT_NE(switcher, nullptr);
    // A level-up asks for the quest list again. The co-op quest stays out of
    // reach: the requests of the way back are the point here, not its offer.
    server.SetAnswer("Tasks/get_data", R"({"status": true, "list": []})");
    if (const auto& coop = CoopHouseBehaviour::info(); coop != nullptr && coop->questData != nullptr) {
        coop->questData->level = 1000;
    }
    MainManager::m_StaticAssetBundleMainList.push_back(MakeBundle("adventure_scene", "adventure_scene", true));
    MainManager::m_StaticAssetBundleMainList.push_back(MakeBundle("farm_only", "", false));
    const auto adventureBundle = MainManager::m_StaticAssetBundleMainList[0];
    const auto farmBundle = MainManager::m_StaticAssetBundleMainList[1];
    server.ClearRequests();
    NotInClient::ResetStaticParams();
    // The community list may be asked for on the way back only when the
    // copy held is due.
    const bool communityDue = SocialUIBehaviour::CommunityListLeftSeconds() <= 0;

    // Out: the pick window asks, the travel window comes up over the farm
    // and the routine switches to the bundle's scene once it stands.
    EXPECT_TRUE(MainManager::TryTravelAdventure("adv_1"));
    EXPECT_TRUE(MainManager::isTravelingToAdventure);
    TravelAdventureUIBehaviour* out = TravelAdventureUIBehaviour::Current();
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->baseUI && out->loadingProgressSlider && out->loadingProgressText);
    EXPECT_TRUE(out->baseUI->isActive());
    EXPECT_FLOAT_EQ(out->loadingProgressSlider->value(), 0.02f);
    EXPECT_TRUE(out->loadingProgressSlider->gameObject().activeSelf());
    EXPECT_EQ(out->loadingProgressText->text(), "");
    int showingFrames = 0;
    StepUntil([&showingFrames] {
        if (TravelAdventureUIBehaviour::isShowing()) {
            ++showingFrames;
            EXPECT_TRUE(MainManager::isTravelingToAdventure) << "the trip waits for the window's show";
            EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainScene");
        }
        return !MainManager::isTravelingToAdventure;
    });
    EXPECT_GT(showingFrames, 1);
    EXPECT_FLOAT_EQ(MainManager::travelBarValue, 0.02f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Adventure1");
    EXPECT_EQ(switcher->id, std::optional<std::string>("adv_1"));
    EXPECT_TRUE(MainManager::isChangeScene);
    EXPECT_EQ(MainManager::lastLevel, 5);
    EXPECT_NE(MapObjectsManager::currentMapData(), nullptr) << "the farm's snapshot is taken before the switch";
    MainManager::UnloadMainSceneBundlesOnVisitAdventure();
    EXPECT_TRUE(adventureBundle->IsLoaded());
    EXPECT_FALSE(farmBundle->IsLoaded());
    EXPECT_EQ(MainManager::m_StaticAssetBundleMainList.size(), 2u);
    // The farm bundles would come back from the device cache; here there is
    // nothing to load on the way home.
    MainManager::m_StaticAssetBundleMainList.clear();

    // The player levels up in the adventure, then goes home; level 6 reloads the timed list.
    ProfileManager::SetLevel(6);
    Adventures::AdventureMainManager::isListLoaded = true;
    Adventures::AdventureMainManager::eventAvailableLevelList = {6};
    server.ClearRequests();
    ASSERT_EQ(ExpeditionSceneSwitcher::Singleton(), switcher);
    switcher->SwitchScene(true);
    // The travel bar, on the travel record's weights.
    std::vector<float> bar;
    // The windows of the new farm scene start over frames; the steps after
    // them wait for the last one.
    int windowFrames = 0;
    std::optional<bool> windowsReadyWhenTheStageEnded;
    // The record still holds the steps of the farm's first build until the rebuild starts its own.
    bool rebuilding = false;
    bool windowOnWhileRebuilding = true;
    StepUntil([&bar, &windowFrames, &windowsReadyWhenTheStageEnded, &rebuilding, &windowOnWhileRebuilding] {
        bar.push_back(MainManager::travelBarValue);
        if (const MainManager* farm = MainManager::Singleton(); farm != nullptr && !farm->isInited) {
            const TravelAdventureUIBehaviour* travel = TravelAdventureUIBehaviour::Current();
            const bool on = travel != nullptr && travel->baseUI && travel->baseUI->isActive() &&
                            travel->loadingProgressSlider &&
                            std::abs(travel->loadingProgressSlider->value() - MainManager::travelBarValue) < 1e-6f;
            windowOnWhileRebuilding = windowOnWhileRebuilding && (on || !MainManager::isLoadAfterAdventure);
        }
        const UIManager* ui = UIManager::Singleton();
        windowFrames += ui != nullptr && ui->queuesExist() && !ui->isInitialized() ? 1 : 0;
        const auto& ran = ColdStartSteps::Ran(ColdStartSteps::Kind::InitByStaticParams);
        rebuilding = rebuilding || std::find(ran.begin(), ran.end(), "travel bar WINDOW_INIT 1") == ran.end();
        if (rebuilding && !windowsReadyWhenTheStageEnded &&
            std::find(ran.begin(), ran.end(), "travel bar WINDOW_INIT 1") != ran.end()) {
            windowsReadyWhenTheStageEnded = ui != nullptr && ui->isInitialized();
        }
        return MainManager::Singleton() && MainManager::Singleton()->isInited;
    });
    EXPECT_GE(windowFrames, static_cast<int>(UIWindowTable::Rows().size()) / 5 - 1);
    EXPECT_EQ(windowsReadyWhenTheStageEnded, std::optional<bool>(true));
    ASSERT_NE(UIManager::Singleton(), nullptr);
    EXPECT_EQ(UIManager::Singleton()->registeredWindowCount(),
              UIWindowTable::Rows().size() + 1 + UIWindowTable::HudNotificationSlotCount + 1)
        << "the table's windows, the visit curtain, the HUD's toast slots and its capacity bar";
    MainManager* rebuilt = MainManager::Singleton();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(ExpeditionSceneSwitcher::Singleton(), switcher);
    EXPECT_EQ(engine::SceneManager::Find("CenterSpriteRenderer"), nullptr);
    EXPECT_FALSE(MainManager::isChangeScene);
    EXPECT_FALSE(MainManager::isLoadAfterAdventure);
    // The kept snapshot is placed once, through the plain load.
    ASSERT_NE(MapObjectsManager::Singleton(), nullptr);
    EXPECT_TRUE(MapObjectsManager::Singleton()->registryExists());
    EXPECT_FALSE(MapObjectsManager::Singleton()->isPlacingMapObjects());
    // The level gained in the adventure reached the farm's level-up handlers once.
    // (In wall time too: on a loaded machine the stand-in may take longer
    // than the frames to read the request.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.RequestsTo("AdventuresEvents/get").empty() && std::chrono::steady_clock::now() < deadline) {
        harness->Step();
        engine::HttpClient::Wait(5);
    }
    EXPECT_EQ(server.RequestsTo("AdventuresEvents/get").size(), 1u);
    // The rebuilt farm's own travel window, put away at the end.
    TravelAdventureUIBehaviour* back = TravelAdventureUIBehaviour::Current();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->baseUI && back->loadingProgressSlider);
    EXPECT_FALSE(back->baseUI->isActive());
    EXPECT_NEAR(back->loadingProgressSlider->maxValue, rebuilt->travelProgressMax, 1e-6);
    EXPECT_NEAR(back->loadingProgressSlider->value(), MainManager::travelBarValue, 1e-6);
    // Full (2 over the six weights' sum) until the bundle stage reports, then
    // weighted: the bundles give at most 0.02, the last group lands just
    // under the maximum.
    ASSERT_FALSE(bar.empty());
    EXPECT_FLOAT_EQ(bar.front(), 0.02f);  // as the trip out left it
    EXPECT_NEAR(rebuilt->travelProgressMax, 1.091f, 1e-6);
    const auto full = std::find(bar.begin(), bar.end(), 2.f);
    ASSERT_NE(full, bar.end());
    const auto firstBelowFull = std::find_if(full, bar.end(), [](float v) { return v < 2.f; });
    ASSERT_NE(firstBelowFull, bar.end());
    EXPECT_LE(*firstBelowFull, 0.02f + 1e-6f);
    EXPECT_NEAR(MainManager::travelBarValue, 1.09f + 0.001f * 0.8f, 1e-5);
    EXPECT_NEAR(rebuilt->travelProgressValue, MainManager::travelBarValue, 1e-6);
    // The window was on while the bar moved: every value the rebuild put
    // on the bar reached the window's own (checked frame by frame above).
    EXPECT_TRUE(windowOnWhileRebuilding);
    // The kept state is re-applied in its fixed order.
    const std::vector<std::string> reapplied = {
        "travel bar MAP_INIT 1", "CaptainsClubManager::PlaceItemsOnMap", "IslandContainerBehaviour::InitByStaticParams",
        "SanctuaryManager::InitByStaticParams", "UIManager::PreInitialize", "HudUIBehaviour::isShowBottomIcons",
        "UIManager::InitializeByFrame", "travel bar WINDOW_INIT 1", "StorageBehaviour::SetFills",
        "MapObjectsManager::UpdateStages", "MainManager::SortAll",
        "travel bar LAST_STEPS 0.2",
        "CoopChatUIBehaviour::InitByStaticParams", "HudUIBehaviour::UpdateValues", "MarketStandBehaviour::Initialize",
        "QuestsManager::Initialize", "CameraManager::Initialize", "CameraManager::orthographicSize", "travel bar LAST_STEPS 0.4",
        "QuestsManager::UpdateScrollRect", "SocialUIBehaviour::InitByStaticParams", "BankManager::UpdateBankOfferIcon",
        "HudUIBehaviour::IniByStaticParams", "OfferWithTimerManager::InitByStaticParams",
        "OfferWithTimerUIBehaviour::InitByStaticParams",
        "Adventures::AdventureCompetitionEventManager::CheckShowHUDIcon", "travel bar LAST_STEPS 0.6",
        "BalloonSellerBehaviour::InitByStaticParams", "PostmanBehaviour::InitByStaticParams",
        "SeasonEventManager::InitEvents", "SeasonEventManager::InitStaticIndexes", "ChefBehaviour::InitByStaticParams",
        "CoopEventBehaviour::InitByStaticParams", "CoopEventBehaviour::CheckNextEvent", "OnLeveledUp feature handlers",
        "OutmapFortuneWheelBehaviour::Data::InitByStaticParams", "OrderBoardBehaviour::InitByStaticParams",
        "DirigibleBehaviour::InitByStaticParams", "OutmapStorybookBehaviour::InitByStaticParams",
        "MapObjectsManager::UpdateVisitorsByStaticParams", "CoopChatUIBehaviour::HandleDeferredSocketMessageList",
        "Adventures::AdventureMainManager::InitilizeAfterReturnToMainFromAdventure", "MainManager::OnLeveledUp",
        "TutorialManager::TryStartTutorialsOnLevelUp", "travel bar LAST_STEPS 0.8"};
    const auto& ran = ColdStartSteps::Ran(ColdStartSteps::Kind::InitByStaticParams);
    EXPECT_EQ(std::vector<std::string>(ran.begin(), ran.end()), reapplied);
    // The farm is rebuilt from what was kept; the level gained asks only for
    // the quest list and the board's orders, as every level-up does.
    StepUntil([&] {
        return !server.RequestsTo("Tasks/get_data").empty() && !server.RequestsTo("Orderdesk/list").empty();
    }, 4000);
    harness->Step(5);
    // (A slow answer may be asked for again, alone or in the resend queue's
    // batch; a failed one is reported to the log.)
    std::set<std::string> sent;
    for (const auto& request : server.Requests()) {
        if (request.path.find("save_log") != std::string::npos) {
            continue;
        }
        // A file, not a request: on a loaded machine the cold start may still
        // be fetching the islands' bundle list when the trip begins.
        if (request.path == "/adventure_bundle_version.txt") {
            continue;
        }
        if (!request.batchMembers.empty()) {
            for (const auto& member : request.batchMembers) {
                sent.insert(member.command.empty() ? member.path : member.command);
            }
        } else {
            sent.insert(request.command.empty() ? request.path : request.command);
        }
    }
    // Nothing beyond the level-up's two lists and the community list; the
    // community list only when its copy was due. (Whether a due list is
    // always asked for on the way back is not settled here: a restart asked
    // for by a refused answer can take its place.)
    EXPECT_TRUE(sent.contains("Orderdesk/list"));
    EXPECT_TRUE(sent.contains("Tasks/get_data"));
    // Level 6 is one of the timed adventures' levels: their list is asked for again.
    EXPECT_TRUE(sent.contains("AdventuresEvents/get"));
    sent.erase("Orderdesk/list");
    sent.erase("Tasks/get_data");
    sent.erase("AdventuresEvents/get");
    // Once that list is in, the islands' bundle list it is read with may be
    // asked too, depending on how fast the answers came.
    sent.erase("/adventure_bundle_version.txt");
    const std::set<std::string> community{"Community/list"};
    EXPECT_TRUE(sent.empty() || (communityDue && sent == community)) << testing::PrintToString(sent);
}

TEST_F(Travel, ReturnAtTheSameLevelRaisesNoLevelUp) {
    FarmAfterColdStart();
    MainManager::Singleton()->PrepareToVisitAdventure();
    engine::SceneManager::LoadScene("Adventure1");
    harness->Step();
    NotInClient::ResetStaticParams();
    Adventures::AdventureMainManager::isListLoaded = true;
    Adventures::AdventureMainManager::eventAvailableLevelList = {5, 6};
    server.ClearRequests();
    ExpeditionSceneSwitcher::Singleton()->SwitchScene(true);
    StepUntil([] { return MainManager::Singleton() && MainManager::Singleton()->isInited; });
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("AdventuresEvents/get").empty()) << "no level-up, no timed list";
}

TEST_F(Travel, RequestsForNoAdventureAreRefused) {
    FarmAfterColdStart();
    for (const char* id : {"", "home"}) {
        EXPECT_FALSE(MainManager::CheckTravelAdventure(id)) << id;
        EXPECT_FALSE(MainManager::TryTravelAdventure(id)) << id;
    }
    EXPECT_TRUE(MainManager::CheckTravelAdventure("adv_2"));
    EXPECT_FALSE(MainManager::isTravelingToAdventure);
    EXPECT_FALSE(MainManager::isChangeScene);
    // Without a bundle that holds a scene, the switch loads nothing.
    EXPECT_FALSE(ExpeditionSceneSwitcher::Singleton()->SwitchScene(false));
    EXPECT_FALSE(MainManager::isChangeScene);
}

TEST_F(Travel, RestartFromAnAdventureClearsTheSwitcherIdAndGoesHomeThroughTheSwitcher) {
    FarmAfterColdStart();
    ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
    ASSERT_NE(switcher, nullptr);
    MainManager::Singleton()->PrepareToVisitAdventure();
    switcher->id = "adv_3";
    engine::SceneManager::LoadScene("Adventure1");
    harness->Step();
    NotInClient::ResetStaticParams();
    // A global adventure bundle loaded on the island.
    const auto global = MakeBundle("adventure_global", "adventure_main", false);
    Adventures::AdventureBundleManager::m_GlobalAssetBundleList = {global};

    MainManager::RestartGame();
    EXPECT_FALSE(MainManager::isInitialInitialized);
    EXPECT_EQ(switcher->id, std::nullopt);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainScene");
    EXPECT_EQ(ExpeditionSceneSwitcher::Singleton(), switcher);
    // The farm holds no adventure manager, and the adventure's bundle caches
    // follow the scene change.
    EXPECT_FALSE(Adventures::AdventureMainManager::IsInScene());
    EXPECT_FALSE(global->IsLoaded());
}

TEST_F(Travel, RestartUnloadsEveryBundleAndForgetsPartitions) {
    MainManager::m_StaticBundleAudio = MakeBundle("audio", "", false);
    MainManager::m_StaticAssetBundleStartList.push_back(MakeBundle("start", "adventure_main", false));
    MainManager::m_StaticAssetBundlePartitionList.push_back(MakeBundle("part", "", false));
    MainManager::m_StaticAssetBundlePartitionDictionary["a/b"] = MainManager::m_StaticAssetBundlePartitionList[0];
    const auto start = MainManager::m_StaticAssetBundleStartList[0];
    MainManager::UnloadMainSceneBundlesOnRestartGame();
    EXPECT_FALSE(MainManager::m_StaticBundleAudio->IsLoaded());
    EXPECT_FALSE(start->IsLoaded());
    EXPECT_TRUE(MainManager::m_StaticAssetBundlePartitionList.empty());
    EXPECT_TRUE(MainManager::m_StaticAssetBundlePartitionDictionary.empty());
}

TEST_F(Travel, VisitWithoutAudioBundleStillUnloadsFarmBundles) {
    MainManager::m_StaticAssetBundlePartitionList.push_back(MakeBundle("part", "", false));
    MainManager::UnloadMainSceneBundlesOnVisitAdventure();
    EXPECT_FALSE(MainManager::m_StaticAssetBundlePartitionList[0]->IsLoaded());
}

TEST_F(Travel, LoadFileFromResourcesWithoutAssetGivesNullAndLogsTheName) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(ExpeditionSceneSwitcher::LoadFileFromResources("no_such_text").IsNull());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LoadFileFromResources null no_such_text"), lines.end());
}

}  // namespace
