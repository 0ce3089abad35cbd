// The cold-start farm build, spread over frames so the preloader stays
// animated: bundle waits, catalogue and player state, the data check, the
// features' first loads in a fixed order, the wait for their first answers
// and the five ways the build ends.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/net/DeviceInfo.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/CatalogueInfo.h"
#include "src/core/FeatureRegistry.h"
#include "src/core/MigrateData.h"
#include "src/core/MainManager.h"
#include "src/core/MapObjectPlaceByFrameParams.h"
#include "src/core/Settings.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/ProfileManagerData.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace {

const char* const kStageNames[] = {"DATA_LOADING", "ASSET_BUNDLE_LOADING", "DATA_PARSING",
                                   "MAP_INIT",     "WINDOW_INIT",          "LAST_STEPS"};
enum Stage { DATA_LOADING, ASSET_BUNDLE_LOADING, DATA_PARSING, MAP_INIT, WINDOW_INIT, LAST_STEPS };

// The preloader's bar belongs to the progress code; it is reached through the
// hooks "progress.step <STAGE>" and "progress.fraction <STAGE>" (input: the
// fraction) until it is wired in directly.
void ProgressStep(int stage) {
    FeatureRegistry::Call(std::string("progress.step ") + kStageNames[stage]);
}
void ProgressFraction(int stage, float fraction) {
    FeatureRegistry::Call(std::string("progress.fraction ") + kStageNames[stage], engine::JSONNode(fraction));
}

void PreloaderText(const std::string& text) { FeatureRegistry::Call("PreloaderUIBehaviour::SetText", text); }

bool TermsAccepted() { return MainManager::myUserInfo && MainManager::myUserInfo->accept_terms; }
bool MainTutorialDone() { return MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial; }

}  // namespace

void MainManager::WireFarmBuildHooks() {
    farmInitializer = [](MainManager& root) { return root.Initialize(); };
    afterAdventureInitializer = [](MainManager& root) { return root.InitilizeAfterAdventure(); };
    // The settings' "migrate" section; a hook installed earlier wins.
    constexpr std::string_view kMigrate = "MainManager::MigrateData::InitParams";
    if (!FeatureRegistry::IsInstalled(FeatureRegistry::Kind::InitConfig, kMigrate)) {
        FeatureRegistry::Install(FeatureRegistry::Kind::InitConfig, kMigrate, [](const engine::JSONNode& doc) {
            if (migrateData) {
                migrateData->InitParams(doc);
            }
        });
    }
}

void MainManager::ResetFarmBuildStaticParams() {
    // The fields themselves go back with the whole state (ResetStaticParams).
    WireFarmBuildHooks();
    FeatureRegistry::ForgetCalls();
    UserData::ResetStaticParams();
}

// --- placing budget ---------------------------------------------------------------

MainManager::MapObjectPlaceByFrameCategoryParams::MapObjectPlaceByFrameCategoryParams(const engine::JSONNode& node)
    : deviceName(JSONUtilities::GetStringFromJson(node, "device_name", "")),
      systemMemorySize(JSONUtilities::GetIntFromJson(node, "system_memory_size", 0)),
      countInFrame(JSONUtilities::GetIntFromJson(node, "count", 0)) {}

MainManager::MapObjectPlaceByFrameParams::MapObjectPlaceByFrameParams(const engine::JSONNode& node) {
    if (node.IsNull()) {
        return;
    }
    for (const auto& [key, element] : node["list"].Children()) {
        (void)key;
        list.emplace_back(element);
    }
    if (node["other"].IsObject()) {
        other.emplace(node["other"]);
    }
    isNeedCheck = node["check"].Exists() && node["check"].AsDouble() == 1.0;
}

void MainManager::CheckIsChangeMapObjectPlaceByFrame(const engine::JSONNode& node) {
    const MapObjectPlaceByFrameParams params(node);
    if (engine::DeviceInfo::UniqueId() == "n/a" || !params.isNeedCheck) {
        return;
    }
    const std::string model = engine::DeviceInfo::Model();
    const int memory = engine::DeviceInfo::MemoryMB();
    for (const auto& category : params.list) {
        if (model.rfind(category.deviceName, 0) == 0) {
            if (memory <= category.systemMemorySize) {
                placedObjectByFrameCountInFrame = category.countInFrame;
            }
            return;
        }
    }
    if (params.other && memory <= params.other->systemMemorySize) {
        placedObjectByFrameCountInFrame = params.other->countInFrame;
    }
}

// --- once per farm scene ----------------------------------------------------------

void MainManager::InitAfterLoadScene() {
    FeatureRegistry::Call("HintUIBehaviour::Init");
    FeatureRegistry::Call("UIManager::SetRoutineHost");
    FeatureRegistry::Call("Adventures::AdventureUIBaseWindow::uiCanvas");
    // The pick window and the competition reach the travel entry points
    // through these bindings.
    FeatureRegistry::Call("UIManager::pickAdventureUI::Bind");
    FeatureRegistry::Call("UIManager::adventureCollectionsUI::BindFlyingText");
    FeatureRegistry::Call("RubyApproveBehaviour::CreateFlyingText");
    FeatureRegistry::Call("Adventures::AdventureCompetitionEventManager::TryTravelAdventure");
}

void MainManager::InitAvatarConfig() { ChoosenUserAvatarData::LoadAvatarConfig(); }

void MainManager::OnEndInitialize() {
    FeatureRegistry::Call("Adventures::AdventureRepairManager::Initialize");
    FeatureRegistry::Call("PreloaderUIBehaviour::Hide");
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StartPlayingAmbience();
    }
    isChangeScene = false;
    m_Initialized = true;
    FeatureRegistry::Call("PreloaderUIBehaviour::SetLoadingBarActive", false);
    FeatureRegistry::Call("AdManager::TryInitIfPreloadNeeded");
}

// --- player state -------------------------------------------------------------------

engine::Routine MainManager::InitData(engine::JSONNode data) {
    ProfileManager::SetData(ProfileManager::Data(data["profile"], true));
    FeatureRegistry::Call("StoragesManager::data", data["inventory"]);

    // Placed a budget per frame so the preloader keeps moving on big farms.
    const auto objects = data["map"]["main"].Children();
    const int budget = std::max(1, placedObjectByFrameCountInFrame);
    int placed = 0;
    for (const auto& [key, object] : objects) {
        (void)key;
        FeatureRegistry::Call("MapObjectsManager::PlaceMapObject", object);
        ++placed;
        if (placed % budget == 0 && placed < static_cast<int>(objects.size())) {
            ProgressFraction(MAP_INIT, static_cast<float>(placed) / static_cast<float>(objects.size()));
            co_await engine::EndOfFrame();
        }
    }

    FeatureRegistry::Call("QuestsManager::info", data["quests"]);
    if (data["achievements"].Exists() && !data["achievements"].IsNull()) {
        FeatureRegistry::Call("AchievementsManager::data", data["achievements"]);
    }
    FeatureRegistry::Call("CaptainsClubManager::PlaceItemsOnMap");
}

// --- the build ----------------------------------------------------------------------

// The seven first answers the farm needs before it opens; shared with the
// rebuild after an adventure.
bool MainManager::FirstAnswersArrived(bool coopMember, bool islandsUnlocked) {
    auto locked = [](const char* name) { return !FeatureRegistry::Ask(name); };
    if (!FeatureRegistry::Awaited("SocialUIBehaviour::IsDataInited")) {
        return false;
    }
    if (!FeatureRegistry::Awaited("OrderBoardBehaviour::dataSet")) {
        return false;
    }
    const bool coopHouseLocked = locked("CoopHouseBehaviour::m_IsUnlocked");
    if (!coopHouseLocked && !FeatureRegistry::Awaited("CoopHouseBehaviour::isInfoInited")) {
        return false;
    }
    if (coopMember && !((coopHouseLocked || FeatureRegistry::Awaited("CoopEventBehaviour::isDataInited")) &&
                        FeatureRegistry::Awaited("CoopChatUIBehaviour::isMessagesGot"))) {
        return false;
    }
    if (!locked("ShipOrdersBehaviour::m_IsUnlocked") && !FeatureRegistry::Awaited("ShipOrdersBehaviour::isDataInited")) {
        return false;
    }
    if (islandsUnlocked && !FeatureRegistry::Awaited("TreasureIslandBehaviour::isTreasureInited")) {
        return false;
    }
    if (!locked("DirigibleBehaviour::m_IsUnlocked") && !FeatureRegistry::Awaited("DirigibleBehaviour::isDataInited")) {
        return false;
    }
    return true;
}

void MainManager::SubscribeLevelUpLoads() {
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { FeatureRegistry::Call("OrderBoardBehaviour::LoadData"); }));
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { FeatureRegistry::Call("OutmapFortuneWheelBehaviour::Data::CheckInited"); }));
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { FeatureRegistry::Call("Adventures::AdventureMainManager::OnLevelUp"); }));
}

engine::Routine MainManager::Initialize() {
    farmInitOutcome = FarmInitOutcome::Running;
    // Step 1: start.
    SetIsOnMainScene(true);
    InitAssetBundleList();
    engine::Application::SetTargetFrameRate(60);
    const int profileLevel = JSONUtilities::GetIntFromJson(m_JSONNodeData["profile"], "level", 0);
    InitUserInfoFromProfileSettings({m_JSONNodeData, m_JSONNodeInfo, m_JSONNodeInventory, m_JSONNodeQuests,
                                     m_JSONNodeAchievements, m_JSONNodeFishing, m_JSONNodeStorybook,
                                     m_JSONNodeSeasonEvent, m_JSONNodeChef, m_JSONNodeBalloonSeller,
                                     m_JSONNodePostman},
                                    profileLevel);
    CheckBundleListToRemove();

    const bool returning = MainTutorialDone();
    if (returning) {
        if (settings && settings->start_gpgs_connect) {
            FeatureRegistry::Call("SettingsUIBehaviour::GSLogin");
        }
        StartLoadAssetBundle(false);
    } else {
        StartLoadAssetBundle(true);
        FeatureRegistry::Call("DailyBonus5DayUIBehaviour::isDailyBonusInited", true);
        if (settings) {
            settings->release_update_reward = false;
            if (myUserInfo && settings->ruby_approve_from_start) {
                myUserInfo->ruby_approve = true;
            }
        }
    }

    // Bundle wait: the shown fraction follows the real one at a bounded speed
    // (a new player waits for the audio and start bundles only, at half speed).
    const float speed = returning ? 2.f : 1.f;
    while (m_AssetBundleProgressUI < 1.f) {
        m_AssetBundleProgressUI =
            std::min(m_AssetBundleProgressUI + speed * static_cast<float>(engine::Time::deltaTime()),
                     GetAssetsBundlesLoadingProgress(!returning));
        ProgressFraction(ASSET_BUNDLE_LOADING, m_AssetBundleProgressUI);
        PreloaderText(LocalizationManager::GetText(
            "PRELOADER_CONTENT_PROGRESS_TEXT",
            std::to_string(static_cast<int>(std::floor(m_AssetBundleProgressUI * 100.f)))));
        co_await engine::EndOfFrame();
    }
    ProgressFraction(ASSET_BUNDLE_LOADING, 1.f);
    if (!returning) {
        isLoadBundlesWithQueueAtStart = true;
        StartLoadAssetBundle(false);
        UpdateSpriteCache();
    }

    // Step 2.
    PreloaderText(LocalizationManager::GetText("PRELOADER_LAUNCH_TEXT"));
    co_await engine::EndOfFrame();

    // Step 3: configuration readers and the catalogue.
    InitAvatarConfig();
    FeatureRegistry::Call("BaseMapObjectBehaviour::InitStaticParams", m_JSONNodeConfig);
    FeatureRegistry::Call("MapObjectsManager::PreInitialize");
    const Info catalogue(m_JSONNodeConfig, m_JSONNodeInfo, m_JSONNodeData, m_JSONNodeQuests, m_JSONNodeAchievements);
    ProgressStep(DATA_PARSING);
    co_await engine::EndOfFrame();

    // Step 4.
    FeatureRegistry::Call("GrassBehaviour::GrassCoords");
    FeatureRegistry::Call("FishingBehaviour::InitializeFromServer", m_JSONNodeFishing["config"]);
    FeatureRegistry::Call("OutmapStorybookBehaviour::Info::InitBuildingStories", m_JSONNodeConfig["storybookData"]);
    FeatureRegistry::Call("OutmapStorybookBehaviour::InitTimeIsOverWindowConfig", m_JSONNodeConfig);
    {
        engine::JSONNode zones = engine::JSONNode::Object();
        zones["firstRowRightShoreZonesList"] = m_JSONNodeConfig["firstRowRightShoreZonesList"];
        zones["zoneToIslandList"] = m_JSONNodeConfig["zoneToIslandList"];
        FeatureRegistry::Call("GrassBehaviour::ShoreZoneLists", zones);
    }
    FeatureRegistry::Call("UnlockInfoUIBehaviour::InitData");
    SetInfo(catalogue);
    ProgressStep(DATA_PARSING);
    co_await engine::EndOfFrame();

    // Step 5.
    FeatureRegistry::Call("TerrainManager::Initialize");
    visiting_uid.clear();
    FeatureRegistry::Call("SeasonEventManager::InitConfig", m_JSONNodeConfig);
    FeatureRegistry::Call("SeasonEventManager::InitEventsData", m_JSONNodeSeasonEvent);
    FeatureRegistry::Call("TaskEntity::Info::InitStaticData");
    FeatureRegistry::Call("TreasureIslandBehaviour::InitIslandDatas");
    FeatureRegistry::Call("CaptainsClubManager::InitConfigFromBundle");
    FeatureRegistry::Call("Adventures::AdventureCompetitionEventManager::InitConfigFromSettings", m_JSONNodeConfig);
    FeatureRegistry::Call("AdManager::info", m_JSONNodeConfig["ad_manager"]);
    FeatureRegistry::Call("MapObjectSpeedupByAdInfo::Init", m_JSONNodeConfig["ad_manager"]);
    engine::JSONNode state = engine::JSONNode::Object();
    state["profile"] = m_JSONNodeData["profile"];
    state["map"] = m_JSONNodeData["map"];
    state["inventory"] = m_JSONNodeInventory;
    state["quests"] = m_JSONNodeQuests;
    state["achievements"] = m_JSONNodeAchievements;
    FeatureRegistry::Call("OutmapStorybookBehaviour::Info::Initialize", m_JSONNodeStorybook);
    FeatureRegistry::Call("OutmapStorybookBehaviour::Info::UpdateUnlockedBuildingsAtNeighbor", m_JSONNodeData["profile"]);
    ProgressStep(DATA_PARSING);
    co_await engine::EndOfFrame();

    // Step 6: the player state.
    FeatureRegistry::Call("Adventures::AdventureMainManager::LoadParams");
    ProfileManager::isNeedUpdateXPShow = true;
    ProfileManager::isNeedUpdateLevelShow = true;
    co_await InitData(state);
    co_await engine::EndOfFrame();

    // Step 7: islands, sanctuary, windows.
    FeatureRegistry::Call("IslandContainerBehaviour::Initialize", m_JSONNodeData["profile"]["islands"]);
    FeatureRegistry::Call("SanctuaryManager::Initialize", m_JSONNodeData["profile"]);
    FeatureRegistry::Call("DailyBonus5DayUIBehaviour::info", m_JSONNodeConfig["daily_bonus"]);
    FeatureRegistry::Call("NewspaperUIBehaviour::InitParams", m_JSONNodeConfig["outmap_newspaper"]["window_config"]);
    FeatureRegistry::Call("UIManager::InitCheckNotch", m_JSONNodeConfig);
    FeatureRegistry::Call("UIManager::PreInitialize");
    FeatureRegistry::Call("UIManager::InitializeByFrame");

    // Step 8: the data check. Malformed start-up data reads as a connection
    // problem: the error window offers a retry.
    const bool dataOk = m_JSONNodeData.IsObject() && m_JSONNodeData["map"].Exists() &&
                        !m_JSONNodeData["map"].IsNull() && m_JSONNodeData["map"]["main"].Exists() &&
                        !m_JSONNodeData["map"]["main"].IsNull() && m_JSONNodeData["profile"].Exists() &&
                        !m_JSONNodeData["profile"].IsNull() && m_JSONNodeInfo.IsObject() &&
                        m_JSONNodeInfo.HasKey("ShopProducts") && m_JSONNodeInfo.HasKey("silo_barn") &&
                        m_JSONNodeInfo.HasKey("recipes") && m_JSONNodeInfo.HasKey("materials") &&
                        ProfileManager::level() > 0;
    if (!dataOk) {
        farmInitOutcome = FarmInitOutcome::BadData;
        UIManager* ui = UIManager::Singleton();
        while (ui != nullptr && ui->noInternetUI && ui->noInternetUI->isActive()) {
            co_await engine::NextFrame();
            ui = UIManager::Singleton();
        }
        if (ui != nullptr) {
            ui->ShowErroUI(UIManager::ErrorCode::Internet, std::string(), std::string(), std::nullopt,
                           UIManager::SyncType::Default);
        } else {
            engine::Log::Error("Farm build: start-up data incomplete and no window system to report it");
        }
        initializeRoutine = {};
        co_return;
    }

    // Step 9: the features' first loads, in order.
    FeatureRegistry::Call("CoopChatUIBehaviour::GetChatMessages");
    FeatureRegistry::Call("StorageBehaviour::SetFills");
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { FeatureRegistry::Call("MapObjectsManager::UpdateStages"); }));
    isLoading = false;
    FeatureRegistry::Call("MainManager::SortAll");
    if (IsMigratingPlayer()) {
        farmInitOutcome = FarmInitOutcome::MigratingPlayer;
        FeatureRegistry::Call("MigrateToNewAppWindowUIBehaviour::Initialize");
        FeatureRegistry::Call("PreloaderUIBehaviour::SetLoadingBarActive", false);
        initializeRoutine = {};
        co_return;
    }
    FeatureRegistry::Call("TutorialUIBehaviour::CharacterPosition::InitParams", m_JSONNodeConfig);
    FeatureRegistry::Call("TutorialUIBehaviour::InitStaticParams", m_JSONNodeConfig);
    FeatureRegistry::Call("UnlockInfoUIBehaviour::CharacterPosition::InitParams");
    ProfileManager::Initialize();
    FeatureRegistry::Call("ProfileManager::SetAdventureData");
    if (settings && settings->comeback_reward.show) {
        FeatureRegistry::Call("ComebackRewardCollectUIBehaviour::Set");
    }
    if (!MainTutorialDone()) {
        FeatureRegistry::Call("TutorialManager::StartMainTutorial");
    }
    FeatureRegistry::Call("MarketStandBehaviour::Initialize");
    FeatureRegistry::Call("QuestsManager::Initialize");
    FeatureRegistry::Call("CameraManager::Initialize");
    FeatureRegistry::Call("OutmapStorybookBehaviour::Info::UpdateFromProfile", m_JSONNodeData);
    FeatureRegistry::Call("QuestsManager::UpdateScrollRect");
    FeatureRegistry::Call("SocialUIBehaviour::LoadSocialData", m_JSONNodeData["profile"]["community"]);
    FeatureRegistry::Call("QuestsManager::TryShowBenGreeting");
    FeatureRegistry::Call("BankManager::UpdateTargets");
    FeatureRegistry::Call("BankManager::UpdateTimers", m_JSONNodeData["profile"]);
    FeatureRegistry::Call("BankManager::UpdateBankOfferIcon");
    FeatureRegistry::Call("HudUIBehaviour::Initialize", m_JSONNodeData);
    FeatureRegistry::Call("BalloonSellerBehaviour::InitData", m_JSONNodeBalloonSeller);
    FeatureRegistry::Call("PostmanBehaviour::InitData", m_JSONNodePostman);
    FeatureRegistry::Call("OutmapFortuneWheelBehaviour::Data::InitOnGameStart", m_JSONNodeData["profile"]);
    FeatureRegistry::Call("SeasonEventManager::InitEvents");
    FeatureRegistry::Call("TutorialShowUIBehaviour::InitConfig", m_JSONNodeConfig);
    FeatureRegistry::Call("ChefBehaviour::Initialize", m_JSONNodeChef);
    SubscribeLevelUpLoads();
    FeatureRegistry::Call("OrderBoardBehaviour::InitStaticParams", m_JSONNodeConfig);
    FeatureRegistry::Call("TruckBehaviour::InitStaticParams", m_JSONNodeConfig);
    FeatureRegistry::Call("OrderBoardBehaviour::LoadData", 0);
    {
        engine::JSONNode bonus = engine::JSONNode::Object();
        bonus["daily_bonus"] = m_JSONNodeData["daily_bonus"];
        bonus["profile"] = m_JSONNodeData["profile"];
        FeatureRegistry::Call("DailyBonus5DayUIBehaviour::OnLoadDailyBonus", bonus);
    }
    if (FeatureRegistry::Ask("Adventures::AdventureBundleManager::isAdventureIconsAssetBundleLoaded")) {
        FeatureRegistry::Call("Adventures::AdventureMainManager::CheckAnnounce");
    }
    FeatureRegistry::Call("ParcelReceiveUIBehaviour::Show", m_JSONNodeData);
    FeatureRegistry::Call("MapObjectsManager::UpdateVisitors", m_JSONNodeData);
    FeatureRegistry::Call("TutorialManager::TryStartTutorialsOnLevelUp", true);
    FeatureRegistry::Call("HolidayGiftManager::InitConfig", m_JSONNodeConfig);
    FeatureRegistry::Call("OfferWithTimerUIBehaviour::InitConfig", m_JSONNodeConfig);
    FeatureRegistry::Call("OfferRandomUIBehaviour::InitConfig", m_JSONNodeConfig);
    FeatureRegistry::Call("OfferWithTimerManager::InitConfig");
    FeatureRegistry::Call("WebViewBehaviour::InitParams", m_JSONNodeConfig);
    FeatureRegistry::Call("CoopEventLeagueStatusPanelUIBehaviour::InitParams", m_JSONNodeConfig);
    ProgressStep(LAST_STEPS);
    co_await engine::EndOfFrame();

    // Step 10: texts that arrived on the socket while loading.
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    if (settings && settings->release_version > VERSION_CODE) {
        ProgressStep(LAST_STEPS);
        co_await engine::EndOfFrame();
        FeatureRegistry::Call("PreloaderUIBehaviour::SetLoadingBarActive", false);
        FeatureRegistry::Call("UIManager::updateRewardInfoBehaviour::Show");
        farmInitOutcome = FarmInitOutcome::NewerRelease;
    } else {
        const bool coopMember = CoopHouseBehaviour::data && CoopHouseBehaviour::data->CurrentCoop;
        const bool islandsUnlocked = FeatureRegistry::Ask("MapObjectsManager::IsUnlocked(27)");
        // Step 11: no time limit; a feature that never answers keeps the preloader up.
        while (!FirstAnswersArrived(coopMember, islandsUnlocked)) {
            co_await engine::NextFrame();
        }
        FeatureRegistry::Call("TutorialManager::TryStartTutorialsOnStart");
        if (TermsAccepted()) {
            farmInitOutcome = FarmInitOutcome::TermsAccepted;
            FeatureRegistry::Call("PreloaderUIBehaviour::SetLoadingBarActive", true);
            engine::Ref<MainManager> self(this);
            StartRoutine(DelayedInvoke(
                [self]() {
                    if (self) {
                        self->OnEndInitialize();
                    }
                },
                5));
            co_await engine::EndOfFrame();
            ProgressStep(LAST_STEPS);
        } else {
            farmInitOutcome = FarmInitOutcome::FirstRun;
            FeatureRegistry::Call("WWWManager::TutorialAnalyticsSendData", 1);
            ProgressStep(LAST_STEPS);
            co_await engine::WaitForSeconds(0.1);
            co_await engine::EndOfFrame();
            FeatureRegistry::Call("PreloaderUIBehaviour::SetLoadingBarActive", false);
            FeatureRegistry::Call("UIManager::termsUI::Show");
        }
    }

    // Final step.
    if (settings && settings->start_gpgs_connect && FeatureRegistry::Ask("GameAccount::IsSignedIn")) {
        FeatureRegistry::Call("WWWManager::LinkGS");
    }
    if (MainTutorialDone() && !FeatureRegistry::Ask("TutorialManager::m_IsTutorial") && settings &&
        settings->release_version == VERSION_CODE && settings->release_update_reward) {
        FeatureRegistry::Call("UpdateRewardCollectBehaviour::Show");
    }
    isInited = true;
    isInitialInitialized = true;
    initializeRoutine = {};
    FeatureRegistry::Call("AdvancedSettingsUIBehaviour::SetToggles", m_JSONNodeData);
    for (engine::JSONNode* kept :
         {&m_JSONNodeConfig, &m_JSONNodeInfo, &m_JSONNodeInventory, &m_JSONNodeData, &m_JSONNodeQuests,
          &m_JSONNodeAchievements, &m_JSONNodeFishing, &m_JSONNodeStorybook, &m_JSONNodeBalloonSeller,
          &m_JSONNodeSeasonEvent, &m_JSONNodeChef, &m_JSONNodeBundleData, &m_JSONNodeBundleDictData,
          &m_JSONNodePostman}) {
        *kept = engine::JSONNode();
    }
    FeatureRegistry::Call("PushNotifications::SendTokenOrInitialize");
}
