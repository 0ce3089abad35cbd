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
#include "src/adventure/competition/AdventureCollectionsUIBehaviour.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIBaseWindow.h"
#include "src/bank/AdManager.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/CatalogueInfo.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/MigrateData.h"
#include "src/core/MainManager.h"
#include "src/core/MapObjectPlaceByFrameParams.h"
#include "src/core/Settings.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "engine/core/SceneManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/quests/UpdateRewardCollectBehaviour.h"
#include "src/features/quests/UpdateRewardInfoBehaviour.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/ProfileManagerData.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/AdvancedSettingsUIBehaviour.h"
#include "src/settings/GameService.h"
#include "src/settings/PushNotifications.h"
#include "src/settings/SettingsUIBehaviour.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using Stage = MainManager::LoaderScaleType;

// Without user info this reads as not accepted, so Initialize() then takes the branch that shows
// the terms window.
bool TermsAccepted() { return MainManager::myUserInfo && MainManager::myUserInfo->accept_terms; }
// Missing user info counts as an unfinished tutorial, so such a start is handled as a new
// player's.
bool MainTutorialDone() { return MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial; }

}  // namespace

void MainManager::ResetFarmBuildStaticParams() {
    UserData::ResetStaticParams();
}

// --- placing budget ---------------------------------------------------------------

MainManager::MapObjectPlaceByFrameCategoryParams::MapObjectPlaceByFrameCategoryParams(const engine::JSONNode& node)
    : deviceName(JSONUtilities::GetStringFromJson(node, "device_name", "")),
      systemMemorySize(JSONUtilities::GetIntFromJson(node, "system_memory_size", 0)),
      countInFrame(JSONUtilities::GetIntFromJson(node, "count", 0)) {}

MainManager::MapObjectPlaceByFrameParams::MapObjectPlaceByFrameParams(const engine::JSONNode& node) {
    // A null node leaves the list empty and the fallback unset, and the caller then keeps its
    // current count.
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
    // The check is on only when the number is exactly 1: a missing key, 0 or 2 leaves it off.
    isNeedCheck = node["check"].Exists() && node["check"].AsDouble() == 1.0;
}

// Picks how many map objects are placed per frame from the device model and its memory. Nothing is
// changed when the device id reads "n/a", when the check is off, or when the memory is above the
// matching limit.
void MainManager::CheckIsChangeMapObjectPlaceByFrame(const engine::JSONNode& node) {
    const MapObjectPlaceByFrameParams params(node);
    if (engine::DeviceInfo::UniqueId() == "n/a" || !params.isNeedCheck) {
        return;
    }
    const std::string model = engine::DeviceInfo::Model();
    const int memory = engine::DeviceInfo::MemoryMB();
    for (const auto& category : params.list) {
        // The entry's name has to be a prefix of the model, and the first match settles the choice
        // even if its memory limit is exceeded. With an entry "Tab", limit 3000, count 4, a "Tab
        // S" with 2048 MB places 4 per frame; with 4096 MB the count stays as it was and the
        // fallback is not consulted. List order therefore matters, and an empty name matches every
        // model.
        if (model.rfind(category.deviceName, 0) == 0) {
            if (memory <= category.systemMemorySize) {
                placedObjectByFrameCountInFrame = category.countInFrame;
            }
            return;
        }
    }
    // Reached only when no listed name matched the model; the fallback has the same inclusive
    // memory limit.
    if (params.other && memory <= params.other->systemMemorySize) {
        placedObjectByFrameCountInFrame = params.other->countInFrame;
    }
}

// --- once per farm scene ----------------------------------------------------------

void MainManager::InitAfterLoadScene() {
    HintUIBehaviour::Init();
    UIManager* ui = UIManager::Singleton();
    TargetUIBehaviour::SetRoutineHost(ui);
    CountUIBehaviour::SetRoutineHost(ui);
    Adventures::AdventureUIBaseWindow::BindUICanvas();
    // The pick window and the competition reach the travel entry points
    // through these bindings.
    PickAdventureUIBehaviour::Bind(&MainManager::CheckTravelAdventure, &MainManager::TryTravelAdventure);
    AdventureCollectionsUIBehaviour::BindFlyingText();
    RubyApproveBehaviour::BindCreateFlyingText();
    Adventures::AdventureCompetitionEventManager::BindTryTravelAdventure(&MainManager::TryTravelAdventure);
}

void MainManager::InitAvatarConfig() { ChoosenUserAvatarData::LoadAvatarConfig(); }

// Closes the preloader and lets the farm run. Initialize() schedules it only when the terms are
// already accepted, and m_Initialized, set here, is separate from the isInited that Finish() sets.
void MainManager::OnEndInitialize() {
    Adventures::AdventureRepairManager::Initialize();
    if (startUI) {
        startUI->Hide();
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StartPlayingAmbience();
    }
    isChangeScene = false;
    m_Initialized = true;
    SetLoadingBarActive(false);
    AdManager::TryInitIfPreloadNeeded();
}

void MainManager::SetLoadingBarActive(bool active) {
    // The preloader may be absent, and the call then does nothing; SetPreloaderText() follows the
    // same rule.
    if (startUI) {
        startUI->progressVisible = active;
    }
}

void MainManager::SetPreloaderText(const std::string& text) {
    if (startUI) {
        startUI->loadingProgressText = text;
    }
}

void MainManager::SortAll() {
    // Production buildings have no scene objects yet; the registry sorts what
    // it holds, each locked zone the objects standing on it, and the fences
    // are checked again.
    MapObjectsManager::Sort();
    for (GrassBehaviour* grass : engine::SceneManager::FindObjectsOfType<GrassBehaviour>()) {
        grass->Sort();
    }
    // The fences are checked last, after both the registry and the grass zones have been sorted.
    MapObjectsManager::CheckFences();
}

// --- player state -------------------------------------------------------------------

engine::Routine MainManager::InitData(engine::JSONNode data) {
    // The node is taken by value, so this routine keeps its own copy across the frames it is
    // suspended. The profile is set first, and StartUpDataComplete() later relies on the level it
    // provides.
    ProfileManager::SetData(ProfileManager::Data(data["profile"], true));
    StoragesManager::SetData(data["inventory"]);
    // The membership is known before the co-op house is placed.
    CoopHouseBehaviour::UpdateProfileData(data);
    // The club's points and bought decorations, before they are placed.
    CaptainsClubManager::UpdateDataFromProfile(data);

    // The own farm, read whole and placed a few objects per frame so the
    // preloader keeps moving on big farms.
    if (MapObjectsManager* map = MapObjectsManager::Singleton()) {
        visitedFarmPlaced = false;
        // Made before the await: a temporary inside a co_await expression is
        // not safe with every compiler.
        engine::Routine load = map->PlaceMapObjects(MapObjectsManager::Data(data, false, false));
        co_await std::move(load);
    }
    // Runs only after the awaited placement has finished, or at once when there is no map manager.
    QuestsManager::SetInfo(data["quests"]);
    // A key can be present and still hold null, hence both tests; in either case the achievements
    // already held are left alone.
    if (data["achievements"].Exists() && !data["achievements"].IsNull()) {
        const engine::JSONNode answer = data["achievements"];
        AchievementsManager::data(
            AchievementEntity::Data::ParseArray(answer["list"], answer["profile"]["MasteryComplete"]));
    }
    // The club's items go onto the map last, once the farm's own objects are placed and the club
    // data read above is in.
    CaptainsClubManager::PlaceItemsOnMap();
}

// --- the build ----------------------------------------------------------------------

MainManager::FirstAnswers MainManager::FirstAnswers::Read() {
    // Copies the features' current flags into plain values, so the decision in
    // FirstAnswersArrived() depends on its arguments alone. Nothing is waited for here; a later
    // state needs a new call.
    FirstAnswers answers;
    answers.socialDataInited = SocialUIBehaviour::IsDataInited();
    answers.orderBoardDataSet = OrderBoardBehaviour::dataSet();
    answers.coopHouseUnlocked = CoopHouseBehaviour::m_IsUnlocked();
    answers.coopHouseInfoInited = CoopHouseBehaviour::isInfoInited();
    answers.coopEventDataInited = CoopEventBehaviour::isDataInited();
    answers.coopChatMessagesGot = CoopChatUIBehaviour::isMessagesGot();
    answers.shipOrdersUnlocked = ShipOrdersBehaviour::m_IsUnlocked();
    answers.shipOrdersDataInited = ShipOrdersBehaviour::isDataInited();
    answers.treasureInited = TreasureIslandBehaviour::isTreasureInited();
    answers.dirigibleUnlocked = DirigibleBehaviour::m_IsUnlocked();
    answers.dirigibleDataInited = DirigibleBehaviour::isDataInited();
    return answers;
}

// The seven first answers the farm needs before it opens; shared with the
// rebuild after an adventure.
bool MainManager::FirstAnswersArrived(const FirstAnswers& a, bool coopMember, bool islandsUnlocked) {
    // Social data and the order board are required of every player; the conditions after this one
    // apply only to features the player has unlocked or joined.
    if (!a.socialDataInited || !a.orderBoardDataSet) {
        return false;
    }
    if (a.coopHouseUnlocked && !a.coopHouseInfoInited) {
        return false;
    }
    // A co-op member needs the chat messages in any case, and the event data only when the co-op
    // house is unlocked. A member with a locked house passes with the chat alone; with an unlocked
    // house, the chat without the event data still holds the farm back.
    if (coopMember && !((!a.coopHouseUnlocked || a.coopEventDataInited) && a.coopChatMessagesGot)) {
        return false;
    }
    if (a.shipOrdersUnlocked && !a.shipOrdersDataInited) {
        return false;
    }
    if (islandsUnlocked && !a.treasureInited) {
        return false;
    }
    // A locked dirigible counts as answered, since there is no data to wait for.
    return !a.dirigibleUnlocked || a.dirigibleDataInited;
}

// The handles are kept in farmLevelUpSubscriptions. Each call appends three more without clearing
// the list, so a second call adds the same loads again.
void MainManager::SubscribeLevelUpLoads() {
    farmLevelUpSubscriptions.push_back(OnLeveledUp.Subscribe([](int level) { OrderBoardBehaviour::LoadData(level); }));
    farmLevelUpSubscriptions.push_back(OnLeveledUp.Subscribe([](int level) { OutmapFortuneWheelBehaviour::data().CheckInited(level); }));
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int level) { Adventures::AdventureMainManager::OnLevelUp(level); }));
}

// Prepares the user state, starts the bundle loading and returns whether the main tutorial is
// done. Initialize() hands that result to both bundle steps, so the same player type is assumed
// throughout the wait.
bool MainManager::StartFarmBuild() {
    farmInitOutcome = FarmInitOutcome::Running;
    SetIsOnMainScene(true);
    InitAssetBundleList();
    engine::Application::SetTargetFrameRate(60);
    const int profileLevel = JSONUtilities::GetIntFromJson(m_JSONNodeData["profile"], "level", 0);
    // Has to come before MainTutorialDone() is asked below, because that answer is read from the
    // user info.
    InitUserInfoFromProfileSettings({m_JSONNodeData, m_JSONNodeInfo, m_JSONNodeInventory, m_JSONNodeQuests,
                                     m_JSONNodeAchievements, m_JSONNodeFishing, m_JSONNodeStorybook,
                                     m_JSONNodeSeasonEvent, m_JSONNodeChef, m_JSONNodeBalloonSeller,
                                     m_JSONNodePostman},
                                    profileLevel);
    CheckBundleListToRemove();

    const bool returning = MainTutorialDone();
    if (returning) {
        // The login is only started here; Finish() links the account if the player is logged in by
        // then.
        if (settings && settings->start_gpgs_connect) {
            SettingsUIBehaviour::GSLogin();
        }
        StartLoadAssetBundle(false);
    } else {
        // A new player begins with the smaller start set; FinishBundleWait() requests the rest
        // once that set is in.
        StartLoadAssetBundle(true);
        DailyBonus5DayUIBehaviour::SetDailyBonusInited(true);
        if (settings) {
            // Finish() tests this flag before it shows the update reward, so a new player is not
            // offered one at the end of this build.
            settings->release_update_reward = false;
            if (myUserInfo && settings->ruby_approve_from_start) {
                myUserInfo->ruby_approve = true;
            }
        }
    }
    return returning;
}

// Advances the bar by one frame and returns true once the shown value was already full on entry.
// The frame that reaches 1 still draws 100 percent and returns false; the next call ends the wait.
bool MainManager::ShowBundleProgress(bool returning) {
    // The shown fraction follows the real one at a bounded speed (a new
    // player waits for the audio and start bundles only, at half speed).
    if (m_AssetBundleProgressUI >= 1.f) {
        return true;
    }
    const float speed = returning ? 2.f : 1.f;
    // The shown value is capped by the real progress, so it cannot run ahead of the loading. At 60
    // frames per second a returning player's bar gains at most 2/60, about 0.033, per frame: a
    // full bar takes at least half a second even if everything is loaded, and a full second for a
    // new player.
    m_AssetBundleProgressUI = std::min(m_AssetBundleProgressUI + speed * static_cast<float>(engine::Time::deltaTime()),
                                       GetAssetsBundlesLoadingProgress(!returning));
    UpdateLoadingProgressByProgress(Stage::ASSET_BUNDLE_LOADING, m_AssetBundleProgressUI);
    // Rounded down, so 0.996 shows as 99 and the text reads 100 only when the value is really
    // full.
    SetPreloaderText(LocalizationManager::GetText(
        "PRELOADER_CONTENT_PROGRESS_TEXT", std::to_string(static_cast<int>(std::floor(m_AssetBundleProgressUI * 100.f)))));
    return false;
}

void MainManager::FinishBundleWait(bool returning) {
    UpdateLoadingProgressByProgress(Stage::ASSET_BUNDLE_LOADING, 1.f);
    // A returning player's full load was already requested in StartFarmBuild(), so only the new
    // player's remaining bundles are started here.
    if (!returning) {
        isLoadBundlesWithQueueAtStart = true;
        StartLoadAssetBundle(false);
        UpdateSpriteCache();
    }
}

// Parses the catalogue but does not publish it. The result goes to InstallCatalogue() a frame
// later, which keeps the two heavy steps apart.
MainManager::Info MainManager::ReadConfiguration() {
    InitAvatarConfig();
    BaseMapObjectBehaviour::InitStaticParams();
    MapObjectsManager::PreInitialize();
    Info catalogue(m_JSONNodeConfig, m_JSONNodeInfo, m_JSONNodeData, m_JSONNodeQuests, m_JSONNodeAchievements);
    // DATA_PARSING is reported three times in a build: here, in InstallCatalogue() and in
    // ReadFeatureConfiguration(). Splitting or merging these steps changes how often the bar
    // advances.
    UpdateLoadingProgressByStep(Stage::DATA_PARSING);
    return catalogue;
}

void MainManager::InstallCatalogue(const Info& read) {
    // The land zones' geometry comes from the game settings read earlier.
    Info catalogue = read;
    catalogue.lands_location = GrassBehaviour::GrassCoords::GetCoords();
    // The loop below appends, so entries that came with the parsed catalogue have to go first;
    // otherwise each zone's neighbours would no longer sit at the index they have in
    // GetNeighbors().
    catalogue.lands_neighbors.clear();
    for (std::vector<int>& neighbors : GrassBehaviour::GrassCoords::GetNeighbors()) {
        catalogue.lands_neighbors.emplace_back().indexes = std::move(neighbors);
    }
    catalogue.signs_location = GrassBehaviour::SignCoords::GetCoords();
    FishingBehaviour::InitializeFromServer(m_JSONNodeFishing["config"]);
    OutmapStorybookBehaviour::Info::InitBuildingStories(m_JSONNodeConfig["storybookData"]);
    OutmapStorybookBehaviour::InitTimeIsOverWindowConfig();
    GrassBehaviour::SetShoreZoneLists(m_JSONNodeConfig["firstRowRightShoreZonesList"], m_JSONNodeConfig["zoneToIslandList"]);
    UnlockInfoUIBehaviour::InitData();
    // The catalogue is handed over only after its land, neighbour and sign fields are filled, so
    // what SetInfo() receives is complete.
    SetInfo(catalogue);
    UpdateLoadingProgressByStep(Stage::DATA_PARSING);
}

// Sets up the features that depend on configuration and returns the player state for InitData().
// It has to run before Finish(), which empties the documents read here.
engine::JSONNode MainManager::ReadFeatureConfiguration() {
    TerrainManager::Initialize();
    visiting_uid.clear();
    SeasonEventManager::InitConfig(m_JSONNodeConfig);
    SeasonEventManager::InitEventsData(m_JSONNodeSeasonEvent);
    TaskEntity::Info::InitStaticData();
    TreasureIslandBehaviour::InitIslandDatas();
    CaptainsClubManager::InitConfigFromBundle();
    Adventures::AdventureCompetitionEventManager::InitConfigFromSettings(m_JSONNodeConfig, m_JSONNodeData["profile"]);
    AdManager::SetInfo(m_JSONNodeConfig["ad_manager"]);
    MapObjectSpeedupByAdInfo::Init(m_JSONNodeConfig["ad_manager"]);
    // Gathers the player state under one node: profile, map and territories come from the main
    // document, while inventory, quests and achievements come from their own. InitData() looks
    // them up by these key names, so a renamed key has to change in both places.
    engine::JSONNode state = engine::JSONNode::Object();
    state["profile"] = m_JSONNodeData["profile"];
    state["map"] = m_JSONNodeData["map"];
    state["Territories"] = m_JSONNodeData["Territories"];
    state["inventory"] = m_JSONNodeInventory;
    state["quests"] = m_JSONNodeQuests;
    state["achievements"] = m_JSONNodeAchievements;
    OutmapStorybookBehaviour::Info::Initialize(m_JSONNodeStorybook);
    OutmapStorybookBehaviour::Info::UpdateUnlockedBuildingsAtNeighbor(m_JSONNodeData["profile"]);
    UpdateLoadingProgressByStep(Stage::DATA_PARSING);
    return state;
}

void MainManager::PrepareProfileRefresh() {
    Adventures::AdventureMainManager::LoadParams();
    // Both flags are raised before Initialize() starts InitData(), and so before the new profile
    // is set.
    ProfileManager::isNeedUpdateXPShow = true;
    ProfileManager::isNeedUpdateLevelShow = true;
}

engine::Routine MainManager::BuildIslandsAndWindows() {
    IslandContainerBehaviour::Initialize(m_JSONNodeConfig, m_JSONNodeData["profile"]["islands"]);
    SanctuaryManager::Initialize(m_JSONNodeConfig, m_JSONNodeData["profile"]);
    DailyBonus5DayUIBehaviour::SetInfo(m_JSONNodeConfig["daily_bonus"]);
    NewspaperUIBehaviour::InitParams(m_JSONNodeConfig["outmap_newspaper"]["window_config"]);
    UIManager::InitCheckNotch(m_JSONNodeConfig);
    UIManager::PreInitialize();
    // Window creation is spread over frames and awaited, so the data check and the first loads
    // start after it. Without a window system the routine simply ends.
    if (UIManager* ui = UIManager::Singleton()) {
        co_await ui->InitializeByFrame();
    }
}

// Malformed start-up data reads as a connection problem: the error window
// offers a retry.
bool MainManager::StartUpDataComplete() const {
    // Must be asked after InitData(), since the level comes from the profile set there. The map
    // and profile must be present and not null; for the four catalogue keys only presence is
    // tested. A level of 0 fails even if every key is there.
    return m_JSONNodeData.IsObject() && m_JSONNodeData["map"].Exists() && !m_JSONNodeData["map"].IsNull() &&
           m_JSONNodeData["map"]["main"].Exists() && !m_JSONNodeData["map"]["main"].IsNull() &&
           m_JSONNodeData["profile"].Exists() && !m_JSONNodeData["profile"].IsNull() && m_JSONNodeInfo.IsObject() &&
           m_JSONNodeInfo.HasKey("ShopProducts") && m_JSONNodeInfo.HasKey("silo_barn") &&
           m_JSONNodeInfo.HasKey("recipes") && m_JSONNodeInfo.HasKey("materials") && ProfileManager::level() > 0;
}

engine::Routine MainManager::ReportBadData() {
    // Recorded before the wait below, so the outcome already reads as bad data while another
    // window is still open.
    farmInitOutcome = FarmInitOutcome::BadData;
    UIManager* ui = UIManager::Singleton();
    // Holds the error back while the no-internet window is open, so the two do not overlap. The
    // window system is fetched again after every frame because it may have gone in the meantime,
    // in which case the error is logged instead.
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
}

bool MainManager::FirstAnswersArrivedNow(bool coopMember, bool islandsUnlocked) {
    // Reads the features afresh on each call, while the two arguments stay as the caller
    // determined them.
    return FirstAnswersArrived(FirstAnswers::Read(), coopMember, islandsUnlocked);
}

bool MainManager::IsCoopMember() { return CoopHouseBehaviour::data && CoopHouseBehaviour::data->CurrentCoop() != nullptr; }

// Shared end of the builds that got past the first loads: newer release, accepted terms and first
// run. The bad-data exit and failed first loads return without it, so they neither set the flags
// nor empty the start-up documents.
void MainManager::Finish() {
    if (settings && settings->start_gpgs_connect && GameService::isLoggedIn()) {
        WWWManager::Singleton().LinkGS(GameService::uid(), &SettingsUIBehaviour::OnGSGetLinkData);
    }
    // The reward needs the released version to equal this client's exactly: with client 120 and
    // release 120 it can be shown, with release 119 or 121 it cannot.
    if (MainTutorialDone() && !TutorialManager::m_IsTutorial() && settings &&
        settings->release_version == VERSION_CODE && settings->release_update_reward) {
        UpdateRewardCollectBehaviour::Show();
    }
    isInited = true;
    isInitialInitialized = true;
    initializeRoutine = {};
    // Reads the main document, so it has to stay ahead of the loop that empties it.
    AdvancedSettingsUIBehaviour::SetToggles(m_JSONNodeData);
    // Replaces the start-up documents with empty nodes once the build has used them; code that
    // runs later cannot read them any more. The list holds pointers so that the members themselves
    // are overwritten and not copies of them.
    for (engine::JSONNode* kept :
         {&m_JSONNodeConfig, &m_JSONNodeInfo, &m_JSONNodeInventory, &m_JSONNodeData, &m_JSONNodeQuests,
          &m_JSONNodeAchievements, &m_JSONNodeFishing, &m_JSONNodeStorybook, &m_JSONNodeBalloonSeller,
          &m_JSONNodeSeasonEvent, &m_JSONNodeChef, &m_JSONNodeBundleData, &m_JSONNodeBundleDictData,
          &m_JSONNodePostman}) {
        *kept = engine::JSONNode();
    }
    if (PushNotifications::m_IsInitialized()) {
        PushNotifications::SendToken();
    } else {
        PushNotifications::Initialize();
    }
}

// Runs the build's steps in sequence, giving a frame back between the heavy ones so the preloader
// can draw. The order carries dependencies: the catalogue is installed before the player state is
// placed, and the data check precedes the first loads.
engine::Routine MainManager::Initialize() {
    const bool returning = StartFarmBuild();
    while (!ShowBundleProgress(returning)) {
        co_await engine::EndOfFrame();
    }
    FinishBundleWait(returning);
    SetPreloaderText(LocalizationManager::GetText("PRELOADER_LAUNCH_TEXT"));
    co_await engine::EndOfFrame();
    const Info catalogue = ReadConfiguration();
    co_await engine::EndOfFrame();
    InstallCatalogue(catalogue);
    co_await engine::EndOfFrame();
    engine::JSONNode state = ReadFeatureConfiguration();
    co_await engine::EndOfFrame();
    PrepareProfileRefresh();
    co_await InitData(state);
    co_await engine::EndOfFrame();
    co_await BuildIslandsAndWindows();
    if (!StartUpDataComplete()) {
        co_await ReportBadData();
        // The handle is emptied on each way out of this routine: here, after failed first loads,
        // and in Finish().
        initializeRoutine = {};
        co_return;
    }
    // A false result ends the build on the spot: no feature answers are awaited and no opening
    // window is chosen.
    if (!ColdStartSteps::RunFirstLoads(*this)) {
        initializeRoutine = {};
        co_return;
    }
    UpdateLoadingProgressByStep(Stage::LAST_STEPS);
    co_await engine::EndOfFrame();

    // Texts that arrived on the socket while loading.
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    // Without settings the release cannot be compared, and the start continues as for a current
    // client. An equal version also continues; only a strictly higher release leads to the update
    // window.
    if (settings && settings->release_version > VERSION_CODE) {
        // Every branch reports LAST_STEPS once more after the shared report above, so the step is
        // counted twice whichever way the build ends.
        UpdateLoadingProgressByStep(Stage::LAST_STEPS);
        co_await engine::EndOfFrame();
        SetLoadingBarActive(false);
        // An outdated client shows the update window alone: the windows the
        // loading queued (the come-back reward, the daily bonus and the like)
        // go, unseen and untaken.
        if (UIManager* ui = UIManager::Singleton()) {
            // The queue is emptied before the open windows are hidden, and the update window is
            // shown only after both.
            ui->ClearQue();
            for (int type = 0; type < static_cast<int>(UIManager::TYPES.size()); ++type) {
                ui->Hide(type);
            }
        }
        UpdateRewardInfoBehaviour::Show();
        farmInitOutcome = FarmInitOutcome::NewerRelease;
    } else {
        // No time limit; a feature that never answers keeps the preloader up.
        const bool coopMember = IsCoopMember();
        const bool islandsUnlocked = MapObjectsManager::IsUnlocked(kTradeIslandsMapId);
        while (!FirstAnswersArrivedNow(coopMember, islandsUnlocked)) {
            co_await engine::NextFrame();
        }
        if (TermsAccepted()) {
            TutorialManager::TryStartTutorialsOnStart();
            farmInitOutcome = FarmInitOutcome::TermsAccepted;
            SetLoadingBarActive(true);
            // The delayed call may come after this manager is gone. The reference then reads as
            // null and the call is skipped, where a plain captured pointer would dangle.
            engine::Ref<MainManager> self(this);
            StartRoutine(DelayedInvoke(
                [self]() {
                    if (self) {
                        self->OnEndInitialize();
                    }
                },
                5));
            // The delayed closing runs as a routine of its own; this one goes on to Finish()
            // without waiting for it.
            co_await engine::EndOfFrame();
            UpdateLoadingProgressByStep(Stage::LAST_STEPS);
        } else {
            WWWManager::Singleton().TutorialAnalyticsSendData(1);
            UpdateLoadingProgressByStep(Stage::LAST_STEPS);
            co_await engine::WaitForSeconds(0.1);
            co_await engine::EndOfFrame();
            // This branch does not schedule OnEndInitialize(), so only the loading bar is switched
            // off here, and the preloader itself is not hidden by this routine.
            SetLoadingBarActive(false);
            // The queued tutorials start once the terms are accepted: none
            // may come over the window the player must answer first.
            TermsUIBehaviour::Show();
            // Told once the window is up: what ends here is a start-up waiting for the player.
            farmInitOutcome = FarmInitOutcome::FirstRun;
        }
    }
    Finish();
}
