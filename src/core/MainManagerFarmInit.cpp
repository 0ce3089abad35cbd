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
#include "src/core/CatalogueInfo.h"
#include "src/core/FeatureRegistry.h"
#include "src/core/MigrateData.h"
#include "src/core/MainManager.h"
#include "src/core/MapObjectPlaceByFrameParams.h"
#include "src/core/Settings.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/ProfileManagerData.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

int MainManager::placedObjectByFrameCountInFrame = MainManager::kDefaultPlacedObjectByFrame;
MainManager::FarmInitOutcome MainManager::farmInitOutcome = MainManager::FarmInitOutcome::Running;

namespace {

std::map<std::string, MainManager::FarmAction, std::less<>> g_actions;
std::map<std::string, MainManager::FarmCondition, std::less<>> g_conditions;
std::vector<std::string> g_calls;
std::vector<std::string> g_unregisteredConditions;
std::set<std::string, std::less<>> g_warned;

const char* const kStageNames[] = {"DATA_LOADING", "ASSET_BUNDLE_LOADING", "DATA_PARSING",
                                   "MAP_INIT",     "WINDOW_INIT",          "LAST_STEPS"};
enum Stage { DATA_LOADING, ASSET_BUNDLE_LOADING, DATA_PARSING, MAP_INIT, WINDOW_INIT, LAST_STEPS };

// The preloader's bar belongs to the progress code; it is reached through the
// hooks "progress.step <STAGE>" and "progress.fraction <STAGE>" (input: the
// fraction) until it is wired in directly.
void ProgressStep(int stage) {
    MainManager::CallFarmAction(std::string("progress.step ") + kStageNames[stage]);
}
void ProgressFraction(int stage, float fraction) {
    MainManager::CallFarmAction(std::string("progress.fraction ") + kStageNames[stage], engine::JSONNode(fraction));
}

void PreloaderText(const std::string& text) { MainManager::CallFarmAction("PreloaderUIBehaviour::SetText", text); }

bool TermsAccepted() { return MainManager::myUserInfo && MainManager::myUserInfo->accept_terms; }
bool MainTutorialDone() { return MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial; }

}  // namespace

// --- hooks ---------------------------------------------------------------------

void MainManager::RegisterFarmAction(const std::string& name, FarmAction action) {
    g_actions[name] = std::move(action);
}

void MainManager::RegisterFarmCondition(const std::string& name, FarmCondition condition) {
    g_conditions[name] = std::move(condition);
}

void MainManager::ClearFarmHooks() {
    g_actions.clear();
    g_conditions.clear();
}

void MainManager::CallFarmAction(const std::string& name, const engine::JSONNode& input) {
    auto it = g_actions.find(name);
    if (it == g_actions.end() || !it->second) {
        g_calls.push_back(name + " (unregistered)");
        if (g_warned.insert(name).second) {
            engine::Log::Warning("Farm build: no feature registered for ", name);
        }
        return;
    }
    g_calls.push_back(name);
    // Copy: the action may register or clear hooks.
    FarmAction action = it->second;
    action(input);
}

bool MainManager::AskFarmCondition(const std::string& name) {
    auto it = g_conditions.find(name);
    if (it == g_conditions.end() || !it->second) {
        if (std::find(g_unregisteredConditions.begin(), g_unregisteredConditions.end(), name) ==
            g_unregisteredConditions.end()) {
            g_unregisteredConditions.push_back(name);
            engine::Log::Warning("Farm build: no feature answers ", name, "; reading false");
        }
        return false;
    }
    FarmCondition condition = it->second;
    return condition();
}

bool MainManager::AwaitedDataArrived(const std::string& name) {
    auto it = g_conditions.find(name);
    if (it == g_conditions.end() || !it->second) {
        if (std::find(g_unregisteredConditions.begin(), g_unregisteredConditions.end(), name) ==
            g_unregisteredConditions.end()) {
            g_unregisteredConditions.push_back(name);
            engine::Log::Warning("Farm build: no feature provides ", name, "; not waiting for it");
        }
        return true;
    }
    FarmCondition condition = it->second;
    return condition();
}

const std::vector<std::string>& MainManager::farmHookCalls() { return g_calls; }

const std::vector<std::string>& MainManager::unregisteredFarmConditions() { return g_unregisteredConditions; }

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
    WireFarmBuildHooks();
    travelBarValue = 0.f;
    placedObjectByFrameCountInFrame = kDefaultPlacedObjectByFrame;
    farmInitOutcome = FarmInitOutcome::Running;
    g_calls.clear();
    g_unregisteredConditions.clear();
    g_warned.clear();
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
    CallFarmAction("HintUIBehaviour::Init");
    CallFarmAction("UIManager::SetRoutineHost");
    CallFarmAction("Adventures::AdventureUIBaseWindow::uiCanvas");
    // The pick window and the competition reach the travel entry points
    // through these bindings.
    CallFarmAction("UIManager::pickAdventureUI::Bind");
    CallFarmAction("UIManager::adventureCollectionsUI::BindFlyingText");
    CallFarmAction("RubyApproveBehaviour::CreateFlyingText");
    CallFarmAction("Adventures::AdventureCompetitionEventManager::TryTravelAdventure");
}

void MainManager::OnEndInitialize() {
    CallFarmAction("Adventures::AdventureRepairManager::Initialize");
    CallFarmAction("PreloaderUIBehaviour::Hide");
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StartPlayingAmbience();
    }
    isChangeScene = false;
    m_Initialized = true;
    CallFarmAction("PreloaderUIBehaviour::SetLoadingBarActive", false);
    CallFarmAction("AdManager::TryInitIfPreloadNeeded");
}

// --- player state -------------------------------------------------------------------

engine::Routine MainManager::InitData(engine::JSONNode data) {
    ProfileManager::SetData(ProfileManager::Data(data["profile"], true));
    CallFarmAction("StoragesManager::data", data["inventory"]);

    // Placed a budget per frame so the preloader keeps moving on big farms.
    const auto objects = data["map"]["main"].Children();
    const int budget = std::max(1, placedObjectByFrameCountInFrame);
    int placed = 0;
    for (const auto& [key, object] : objects) {
        (void)key;
        CallFarmAction("MapObjectsManager::PlaceMapObject", object);
        ++placed;
        if (placed % budget == 0 && placed < static_cast<int>(objects.size())) {
            ProgressFraction(MAP_INIT, static_cast<float>(placed) / static_cast<float>(objects.size()));
            co_await engine::EndOfFrame();
        }
    }

    CallFarmAction("QuestsManager::info", data["quests"]);
    if (data["achievements"].Exists() && !data["achievements"].IsNull()) {
        CallFarmAction("AchievementsManager::data", data["achievements"]);
    }
    CallFarmAction("CaptainsClubManager::PlaceItemsOnMap");
}

// --- the build ----------------------------------------------------------------------

// The seven first answers the farm needs before it opens; shared with the
// rebuild after an adventure.
bool MainManager::FirstAnswersArrived(bool coopMember, bool islandsUnlocked) {
    auto locked = [](const char* name) { return !MainManager::AskFarmCondition(name); };
    if (!MainManager::AwaitedDataArrived("SocialUIBehaviour::IsDataInited")) {
        return false;
    }
    if (!MainManager::AwaitedDataArrived("OrderBoardBehaviour::dataSet")) {
        return false;
    }
    const bool coopHouseLocked = locked("CoopHouseBehaviour::m_IsUnlocked");
    if (!coopHouseLocked && !MainManager::AwaitedDataArrived("CoopHouseBehaviour::isInfoInited")) {
        return false;
    }
    if (coopMember && !((coopHouseLocked || MainManager::AwaitedDataArrived("CoopEventBehaviour::isDataInited")) &&
                        MainManager::AwaitedDataArrived("CoopChatUIBehaviour::isMessagesGot"))) {
        return false;
    }
    if (!locked("ShipOrdersBehaviour::m_IsUnlocked") && !MainManager::AwaitedDataArrived("ShipOrdersBehaviour::isDataInited")) {
        return false;
    }
    if (islandsUnlocked && !MainManager::AwaitedDataArrived("TreasureIslandBehaviour::isTreasureInited")) {
        return false;
    }
    if (!locked("DirigibleBehaviour::m_IsUnlocked") && !MainManager::AwaitedDataArrived("DirigibleBehaviour::isDataInited")) {
        return false;
    }
    return true;
}

void MainManager::SubscribeLevelUpLoads() {
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { CallFarmAction("OrderBoardBehaviour::LoadData"); }));
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { CallFarmAction("OutmapFortuneWheelBehaviour::Data::CheckInited"); }));
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { CallFarmAction("Adventures::AdventureMainManager::OnLevelUp"); }));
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
            CallFarmAction("SettingsUIBehaviour::GSLogin");
        }
        StartLoadAssetBundle(false);
    } else {
        StartLoadAssetBundle(true);
        CallFarmAction("DailyBonus5DayUIBehaviour::isDailyBonusInited", true);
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
    CallFarmAction("MainManager::InitAvatarConfig", m_JSONNodeConfig);
    CallFarmAction("BaseMapObjectBehaviour::InitStaticParams", m_JSONNodeConfig);
    CallFarmAction("MapObjectsManager::PreInitialize");
    const Info catalogue(m_JSONNodeConfig, m_JSONNodeInfo, m_JSONNodeData, m_JSONNodeQuests, m_JSONNodeAchievements);
    ProgressStep(DATA_PARSING);
    co_await engine::EndOfFrame();

    // Step 4.
    CallFarmAction("GrassBehaviour::GrassCoords");
    CallFarmAction("FishingBehaviour::InitializeFromServer", m_JSONNodeFishing["config"]);
    CallFarmAction("OutmapStorybookBehaviour::Info::InitBuildingStories", m_JSONNodeConfig["storybookData"]);
    CallFarmAction("OutmapStorybookBehaviour::InitTimeIsOverWindowConfig", m_JSONNodeConfig);
    {
        engine::JSONNode zones = engine::JSONNode::Object();
        zones["firstRowRightShoreZonesList"] = m_JSONNodeConfig["firstRowRightShoreZonesList"];
        zones["zoneToIslandList"] = m_JSONNodeConfig["zoneToIslandList"];
        CallFarmAction("GrassBehaviour::ShoreZoneLists", zones);
    }
    CallFarmAction("UnlockInfoUIBehaviour::InitData");
    SetInfo(catalogue);
    ProgressStep(DATA_PARSING);
    co_await engine::EndOfFrame();

    // Step 5.
    CallFarmAction("TerrainManager::Initialize");
    visiting_uid.clear();
    CallFarmAction("SeasonEventManager::InitConfig", m_JSONNodeConfig);
    CallFarmAction("SeasonEventManager::InitEventsData", m_JSONNodeSeasonEvent);
    CallFarmAction("TaskEntity::Info::InitStaticData");
    CallFarmAction("TreasureIslandBehaviour::InitIslandDatas");
    CallFarmAction("CaptainsClubManager::InitConfigFromBundle");
    CallFarmAction("Adventures::AdventureCompetitionEventManager::InitConfigFromSettings", m_JSONNodeConfig);
    CallFarmAction("AdManager::info", m_JSONNodeConfig["ad_manager"]);
    CallFarmAction("MapObjectSpeedupByAdInfo::Init", m_JSONNodeConfig["ad_manager"]);
    engine::JSONNode state = engine::JSONNode::Object();
    state["profile"] = m_JSONNodeData["profile"];
    state["map"] = m_JSONNodeData["map"];
    state["inventory"] = m_JSONNodeInventory;
    state["quests"] = m_JSONNodeQuests;
    state["achievements"] = m_JSONNodeAchievements;
    CallFarmAction("OutmapStorybookBehaviour::Info::Initialize", m_JSONNodeStorybook);
    CallFarmAction("OutmapStorybookBehaviour::Info::UpdateUnlockedBuildingsAtNeighbor", m_JSONNodeData["profile"]);
    ProgressStep(DATA_PARSING);
    co_await engine::EndOfFrame();

    // Step 6: the player state.
    CallFarmAction("Adventures::AdventureMainManager::LoadParams");
    ProfileManager::isNeedUpdateXPShow = true;
    ProfileManager::isNeedUpdateLevelShow = true;
    co_await InitData(state);
    co_await engine::EndOfFrame();

    // Step 7: islands, sanctuary, windows.
    CallFarmAction("IslandContainerBehaviour::Initialize", m_JSONNodeData["profile"]["islands"]);
    CallFarmAction("SanctuaryManager::Initialize", m_JSONNodeData["profile"]);
    CallFarmAction("DailyBonus5DayUIBehaviour::info", m_JSONNodeConfig["daily_bonus"]);
    CallFarmAction("NewspaperUIBehaviour::InitParams", m_JSONNodeConfig["outmap_newspaper"]["window_config"]);
    CallFarmAction("UIManager::InitCheckNotch", m_JSONNodeConfig);
    CallFarmAction("UIManager::PreInitialize");
    CallFarmAction("UIManager::InitializeByFrame");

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
    CallFarmAction("CoopChatUIBehaviour::GetChatMessages");
    CallFarmAction("StorageBehaviour::SetFills");
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { CallFarmAction("MapObjectsManager::UpdateStages"); }));
    isLoading = false;
    CallFarmAction("MainManager::SortAll");
    if (IsMigratingPlayer()) {
        farmInitOutcome = FarmInitOutcome::MigratingPlayer;
        CallFarmAction("MigrateToNewAppWindowUIBehaviour::Initialize");
        CallFarmAction("PreloaderUIBehaviour::SetLoadingBarActive", false);
        initializeRoutine = {};
        co_return;
    }
    CallFarmAction("TutorialUIBehaviour::CharacterPosition::InitParams", m_JSONNodeConfig);
    CallFarmAction("TutorialUIBehaviour::InitStaticParams", m_JSONNodeConfig);
    CallFarmAction("UnlockInfoUIBehaviour::CharacterPosition::InitParams");
    ProfileManager::Initialize();
    CallFarmAction("ProfileManager::SetAdventureData");
    if (settings && settings->comeback_reward.show) {
        CallFarmAction("ComebackRewardCollectUIBehaviour::Set");
    }
    if (!MainTutorialDone()) {
        CallFarmAction("TutorialManager::StartMainTutorial");
    }
    CallFarmAction("MarketStandBehaviour::Initialize");
    CallFarmAction("QuestsManager::Initialize");
    CallFarmAction("CameraManager::Initialize");
    CallFarmAction("OutmapStorybookBehaviour::Info::UpdateFromProfile", m_JSONNodeData);
    CallFarmAction("QuestsManager::UpdateScrollRect");
    CallFarmAction("SocialUIBehaviour::LoadSocialData", m_JSONNodeData["profile"]["community"]);
    CallFarmAction("QuestsManager::TryShowBenGreeting");
    CallFarmAction("BankManager::UpdateTargets");
    CallFarmAction("BankManager::UpdateTimers", m_JSONNodeData["profile"]);
    CallFarmAction("BankManager::UpdateBankOfferIcon");
    CallFarmAction("HudUIBehaviour::Initialize", m_JSONNodeData);
    CallFarmAction("BalloonSellerBehaviour::InitData", m_JSONNodeBalloonSeller);
    CallFarmAction("PostmanBehaviour::InitData", m_JSONNodePostman);
    CallFarmAction("OutmapFortuneWheelBehaviour::Data::InitOnGameStart", m_JSONNodeData["profile"]);
    CallFarmAction("SeasonEventManager::InitEvents");
    CallFarmAction("TutorialShowUIBehaviour::InitConfig", m_JSONNodeConfig);
    CallFarmAction("ChefBehaviour::Initialize", m_JSONNodeChef);
    SubscribeLevelUpLoads();
    CallFarmAction("OrderBoardBehaviour::InitStaticParams", m_JSONNodeConfig);
    CallFarmAction("TruckBehaviour::InitStaticParams", m_JSONNodeConfig);
    CallFarmAction("OrderBoardBehaviour::LoadData", 0);
    {
        engine::JSONNode bonus = engine::JSONNode::Object();
        bonus["daily_bonus"] = m_JSONNodeData["daily_bonus"];
        bonus["profile"] = m_JSONNodeData["profile"];
        CallFarmAction("DailyBonus5DayUIBehaviour::OnLoadDailyBonus", bonus);
    }
    if (AskFarmCondition("Adventures::AdventureBundleManager::isAdventureIconsAssetBundleLoaded")) {
        CallFarmAction("Adventures::AdventureMainManager::CheckAnnounce");
    }
    CallFarmAction("ParcelReceiveUIBehaviour::Show", m_JSONNodeData);
    CallFarmAction("MapObjectsManager::UpdateVisitors", m_JSONNodeData);
    CallFarmAction("TutorialManager::TryStartTutorialsOnLevelUp", true);
    CallFarmAction("HolidayGiftManager::InitConfig", m_JSONNodeConfig);
    CallFarmAction("OfferWithTimerUIBehaviour::InitConfig", m_JSONNodeConfig);
    CallFarmAction("OfferRandomUIBehaviour::InitConfig", m_JSONNodeConfig);
    CallFarmAction("OfferWithTimerManager::InitConfig");
    CallFarmAction("WebViewBehaviour::InitParams", m_JSONNodeConfig);
    CallFarmAction("CoopEventLeagueStatusPanelUIBehaviour::InitParams", m_JSONNodeConfig);
    ProgressStep(LAST_STEPS);
    co_await engine::EndOfFrame();

    // Step 10: texts that arrived on the socket while loading.
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    if (settings && settings->release_version > VERSION_CODE) {
        ProgressStep(LAST_STEPS);
        co_await engine::EndOfFrame();
        CallFarmAction("PreloaderUIBehaviour::SetLoadingBarActive", false);
        CallFarmAction("UIManager::updateRewardInfoBehaviour::Show");
        farmInitOutcome = FarmInitOutcome::NewerRelease;
    } else {
        const bool coopMember = AskFarmCondition("CoopHouseBehaviour::IsCoopMember");
        const bool islandsUnlocked = AskFarmCondition("MapObjectsManager::IsUnlocked(27)");
        // Step 11: no time limit; a feature that never answers keeps the preloader up.
        while (!FirstAnswersArrived(coopMember, islandsUnlocked)) {
            co_await engine::NextFrame();
        }
        CallFarmAction("TutorialManager::TryStartTutorialsOnStart");
        if (TermsAccepted()) {
            farmInitOutcome = FarmInitOutcome::TermsAccepted;
            CallFarmAction("PreloaderUIBehaviour::SetLoadingBarActive", true);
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
            CallFarmAction("WWWManager::TutorialAnalyticsSendData", 1);
            ProgressStep(LAST_STEPS);
            co_await engine::WaitForSeconds(0.1);
            co_await engine::EndOfFrame();
            CallFarmAction("PreloaderUIBehaviour::SetLoadingBarActive", false);
            CallFarmAction("UIManager::termsUI::Show");
        }
    }

    // Final step.
    if (settings && settings->start_gpgs_connect && AskFarmCondition("GameAccount::IsSignedIn")) {
        CallFarmAction("WWWManager::LinkGS");
    }
    if (MainTutorialDone() && !AskFarmCondition("TutorialManager::m_IsTutorial") && settings &&
        settings->release_version == VERSION_CODE && settings->release_update_reward) {
        CallFarmAction("UpdateRewardCollectBehaviour::Show");
    }
    isInited = true;
    isInitialInitialized = true;
    initializeRoutine = {};
    CallFarmAction("AdvancedSettingsUIBehaviour::SetToggles", m_JSONNodeData);
    for (engine::JSONNode* kept :
         {&m_JSONNodeConfig, &m_JSONNodeInfo, &m_JSONNodeInventory, &m_JSONNodeData, &m_JSONNodeQuests,
          &m_JSONNodeAchievements, &m_JSONNodeFishing, &m_JSONNodeStorybook, &m_JSONNodeBalloonSeller,
          &m_JSONNodeSeasonEvent, &m_JSONNodeChef, &m_JSONNodeBundleData, &m_JSONNodeBundleDictData,
          &m_JSONNodePostman}) {
        *kept = engine::JSONNode();
    }
    CallFarmAction("PushNotifications::SendTokenOrInitialize");
}
