/*
 * Runs the farm's start-up as four ordered tables of labelled steps: putting class-level state
 * back, handing the game settings to their owners, the features' first loads, and the rebuild
 * after an adventure. On a cold start the resets come first, then the hand-over, then the first
 * loads, since a reset run later would clear what the others set. The rebuild needs the state that
 * was kept, so no reset goes before it. Each runner clears its own record in the shared state and
 * adds a step's label once that step has returned, so Ran shows how far a run came.
 */
#include "src/core/ColdStartSteps.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/BaseItem.h"
#include "src/core/BundleLoadParams.h"
#include "src/core/ComebackReward.h"
#include "src/core/LimitsManager.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/core/Settings.h"
#include "src/core/SingleIconInsteadOfAtlasParams.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/ComebackRewardCollectUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/social/ParcelReceiveUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/services/AtlasSpriteData.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/settings/GameAnalytics.h"
#include "src/settings/InstallReferrerManager.h"
#include "src/settings/MigrateToNewAppWindowUIBehaviour.h"
#include "src/settings/NewsWindowUIBehaviour.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/settings/WebViewBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Doc = const engine::JSONNode&;
using Stage = MainManager::LoaderScaleType;

// Class-level state outlives the farm scene; a cold start puts every owner's
// back in this order.
constexpr ColdStartSteps::Step kResets[] = {
    {"MainManager::UserData", &MainManager::UserData::ResetStaticParams},
    {"MainManager::BaseItem", &MainManager::BaseItem::ResetStaticParams},
    {"MainManager::Bundle", &MainManager::Bundle::ResetStaticParams},
    // The map objects' kinds in the map's order: what the request facade
    // keeps of the kinds that are not built yet, and the grass.
    {"MapObjectsManager",
     [] {
         // All of these resets share one table entry, so the record shows the single label
         // MapObjectsManager once the last of them has returned. A new kind of map object with
         // class-level state belongs in this list; left out, its values from the last farm would
         // still be there when the next one is built.
         MapObjectsManager::ResetStaticParams();
         BaseMapObjectBehaviour::ResetStaticParams();
         DecorationBehaviour::ResetStaticParams();
         BaseProductionBehaviour::ResetStaticParams();
         BaseAnimalBehaviour::ResetStaticParams();
         AnimalBehaviour::ResetStaticParams();
         RareAnimalBehaviour::ResetStaticParams();
         DecorationLifeTimeBehaviour::ResetStaticParams();
         ChestGiftBehaviour::ResetStaticParams();
         AutoBuildingBehaviour::ResetStaticParams();
         DirigibleBehaviour::ResetStaticParams();
         VisitorBehaviour::ResetStaticParams();
         CoopHouseBehaviour::ResetStaticParams();
         CoopEventBehaviour::ResetStaticParams();
         FishingSpotBehaviour::ResetStaticParams();
         FishingBehaviour::ResetStaticParams();
         OutmapFortuneWheelBehaviour::ResetStaticParams();
         OutmapMineBehaviour::ResetStaticParams();
         BalloonSellerBehaviour::ResetStaticParams();
         OrderBoardBehaviour::ResetStaticParams();
         TruckBehaviour::ResetStaticParams();
         OrderBoardUIBehaviour::ResetStaticParams();
         ShipOrdersArrivedUIBehaviour::ResetStaticParams();
         OutmapSeasonEventType1Behaviour::ResetStaticParams();
         OutmapSeasonEventType2Behaviour::ResetStaticParams();
         PostmanBehaviour::ResetStaticParams();
         ChefBehaviour::ResetStaticParams();
         ShipOrdersBehaviour::ResetStaticParams();
         GrassBehaviour::ResetStaticParams();
         MapObjectBehaviour::ResetStaticParams();
         MapObjectSpeedupByAdData::ResetStaticParams();
         MapObjectSpeedupByAdInfo::ResetStaticParams();
         TreeBehaviour::ResetStaticParams();
     }},
    {"WebViewBehaviour", &WebViewBehaviour::ResetStaticParams},
    {"TaskEntity", &TaskEntity::ResetStaticParams},
    {"StorageEntity", &StorageEntity::ResetStaticParams},
    // The request layer also resets the resend queue, the connectivity and
    // the maintenance checks; the no-internet window's tunables and the
    // facade's lists go with it.
    {"WWWRequestManager",
     [] {
         WWWRequestManager::ResetStaticParams();
         NoInternetUIBehaviour::ResetStaticParams();
         WWWManager::ResetStaticParams();
     }},
    {"LocalServer", &LocalServer::ResetStaticParams},
    // The visited island points into the records: both go together, and a
    // restart behind the travel curtain leaves no travel under way.
    {"TreasureIslandBehaviour",
     [] {
         TreasureIslandBehaviour::ResetStaticParams();
         // ClientReset::ResetAll calls this reset again by name after the table has run, so it has
         // to work on state that is already clear.
         IslandContainerBehaviour::ResetStaticParams();
     }},
    {"IslandTraderBehaviour", &IslandTraderBehaviour::ResetStaticParams},
    {"SanctuaryManager",
     [] {
         // The two order managers have no entries of their own. Taken out of this lambda, their
         // class-level state would stay through a restart, and no label would be missing from the
         // record to show it.
         SanctuaryManager::ResetStaticParams();
         SanctuaryOrdersManager::ResetStaticParams();
         SanctuaryAnimalOrdersManager::ResetStaticParams();
     }},
    {"AchievementsManager", &AchievementsManager::ResetStaticParams},
    {"AudioManager", &AudioManager::ResetStaticParams},
    {"BankManager", &BankManager::ResetStaticParams},
    {"LimitsManager", &LimitsManager::ResetStaticParams},
    {"LocalizationManager", &LocalizationManager::ResetStaticParams},
    {"ProfileManager", &ProfileManager::ResetStaticParams},
    {"QuestsManager", &QuestsManager::ResetStaticParams},
    {"SocketConnectionManager", &SocketConnectionManager::ResetStaticParams},
    {"StoragesManager", &StoragesManager::ResetStaticParams},
    {"StoreManager", &StoreManager::ResetStaticParams},
    {"TerrainManager", &TerrainManager::ResetStaticParams},
    {"TimeManager", &TimeManager::ResetStaticParams},
    {"UIManager", &UIManager::ResetStaticParams},
    {"DailyBonus5DayUIBehaviour", &DailyBonus5DayUIBehaviour::ResetStaticParams},
    {"CoopChatUIBehaviour", &CoopChatUIBehaviour::ResetStaticParams},
    {"UnlockInfoUIBehaviour", &UnlockInfoUIBehaviour::ResetStaticParams},
    {"NewspaperUIBehaviour", &NewspaperUIBehaviour::ResetStaticParams},
    {"OfferRandomUIBehaviour", &OfferRandomUIBehaviour::ResetStaticParams},
    {"OfferWithTimerUIBehaviour", &OfferWithTimerUIBehaviour::ResetStaticParams},
    {"OfferWithTimerManager",
     [] {
         OfferWithTimerManager::ResetStaticParams();
         HUDOfferPackIconUIBehaviour::ResetStaticParams();
     }},
    {"RateTheGameUIBehaviour", &RateTheGameUIBehaviour::ResetStaticParams},
    {"TutorialUIBehaviour", &TutorialUIBehaviour::ResetStaticParams},
    {"CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem",
     &CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::ResetStaticParams},
    {"TextUtil", &TextUtil::ResetStaticParams},
    {"CoopSearchPanelUIBehaviour", &CoopSearchPanelUIBehaviour::ResetStaticParams},
    {"CoopEventLeagueStatusPanelUIBehaviour", &CoopEventLeagueStatusPanelUIBehaviour::ResetStaticParams},
    {"TutorialShowUIBehaviour", &TutorialShowUIBehaviour::ResetStaticParams},
    {"SocialUIBehaviour", &SocialUIBehaviour::ResetStaticParams},
    {"ParcelOpenUIBehaviour", &ParcelOpenUIBehaviour::ResetStaticParams},
    {"HudUIBehaviour", &HudUIBehaviour::ResetStaticParams},
    {"NewsWindowUIBehaviour", &NewsWindowUIBehaviour::ResetStaticParams},
    {"SeasonEventManager", &SeasonEventManager::ResetStaticParams},
    {"CaptainsClubManager", &CaptainsClubManager::ResetStaticParams},
    // The avatar table survives a restart: its reset is empty on purpose.
    {"ChoosenUserAvatarData", &ChoosenUserAvatarData::ResetParams},
    {"Adventures::AdventureMainManager", &Adventures::AdventureMainManager::ResetGlobalParams},
    {"FriendGiftInfo", &FriendGiftInfo::ResetParams},
    {"FriendGiftSendData", &FriendGiftSendData::ResetParams},
    {"FriendGiftReceiveData", &FriendGiftReceiveData::ResetParams},
    {"InstallReferrerManager", &InstallReferrerManager::ResetParams},
    {"HolidayGiftManager", &HolidayGiftManager::ResetStaticParams},
    {"HelpUIBehaviour", &HelpUIBehaviour::ResetStaticParams},
    {"PerkManager", &PerkManager::ResetStaticParams},
    {"Adventures::AdventureCompetitionEventManager", &Adventures::AdventureCompetitionEventManager::ResetStaticParams},
};

// Ties the socket's one-second tick to the scene's TimeManager. Two hand-over steps call it, so it
// has to work when the socket is already attached; the later call replaces the earlier
// subscription and the tick is not doubled.
void AttachSocketToClock() {
    // No pointer to the clock is kept between calls: the lookup finds the TimeManager of the
    // present scene, so the scene must hold one before the hand-over runs.
    if (TimeManager* clock = engine::SceneManager::FindObjectOfType<TimeManager>()) {
        SocketConnectionManager::Singleton().AttachToTimeManager(*clock);
    } else {
        // Only a warning: the hand-over goes on with its remaining steps, and the socket keeps its
        // parameters but has no tick from this call.
        engine::Log::Warning("MainManager: no TimeManager in the scene; the socket gets no one-second tick");
    }
}

// The game settings' sections, handed to their owners in this order.
constexpr ColdStartSteps::ConfigStep kHandOver[] = {
    {"BaseProductionBehaviour::InitStaticValues", &BaseProductionBehaviour::InitStaticValues},
    {"GrassBehaviour::GrassCoords::ParseArray",
     [](Doc doc) { GrassBehaviour::ParseZoneRects(doc["zoneRectsList"], doc["zoneNeighborsList"]); }},
    {"GrassBehaviour::SignCoords::ParseArray", [](Doc doc) { GrassBehaviour::SignCoords::ParseArray(doc["zoneSignList"]); }},
    {"MapObjectBehaviour::InitStaticParams", &MapObjectBehaviour::InitStaticParams},
    {"BaseEventIconUIBehaviour::animationIntervalGlobal",
     [](Doc) { BaseEventIconUIBehaviour::SetAnimationIntervalGlobal(MainManager::settings->event_icon_animation_interval); }},
    {"MainManager::ComebackReward::ParseBonus",
     [](Doc doc) { MainManager::settings->comeback_reward.ParseBonus(doc["settings"]["comeback_reward"]); }},
    {"AutoBuildingBehaviour::UpdateMapObjectsFromOfferList", &AutoBuildingBehaviour::UpdateMapObjectsFromOfferList},
    {"MainManager::BundleLoadParams",
     [](Doc doc) { MainManager::settings->bundleLoadParams = MainManager::BundleLoadParams(doc["bundle_load_params"]); }},
    {"MainManager::CheckIsChangeMapObjectPlaceByFrame",
     [](Doc doc) { MainManager::CheckIsChangeMapObjectPlaceByFrame(doc["map_object_place_by_frame_params"]); }},
    {"UIManager::CheckIsChangeWindowCreateByFrame",
     [](Doc doc) { UIManager::CheckIsChangeWindowCreateByFrame(doc["window_init_by_frame_params"]); }},
    {"MainManager::SingleIconInsteadOfAtlasParams",
     [](Doc doc) {
         // The whole object is replaced by one built from the section, so no value from earlier
         // settings can mix with the new ones. MainManager::settings must already exist: the steps
         // of this table that use it do not test the pointer.
         MainManager::settings->singleIconInsteadOfAtlasParams =
             MainManager::SingleIconInsteadOfAtlasParams(doc["icons_instead_of_atlas_params"]);
     }},
    {"WWWRequestManager::InitParams", &WWWRequestManager::InitParams},
    {"VisitorBehaviour::Info::InitInfoParams",
     [](Doc doc) { VisitorBehaviour::Info::InitInfoParams(doc["visitor_animations"]); }},
    {"TextUtil::InitCharSize", [](Doc doc) { TextUtil::InitCharSize(doc["char_sizes"]); }},
    {"Adventures::AdventureMainManager::InitStaticParamsFromSettings",
     &Adventures::AdventureMainManager::InitStaticParamsFromSettings},
    {"TimezoneConfig::InitParams", [](Doc doc) { TimezoneConfig::InitParams(doc["timezone_groups"]); }},
    {"BalloonSellerBehaviour::InitConfig", &BalloonSellerBehaviour::InitConfig},
    {"PostmanBehaviour::InitConfig", &PostmanBehaviour::InitConfig},
    {"FriendGiftInfo::InitConfig", &FriendGiftInfo::InitConfig},
    {"CaptainsClubManager::InitConfigFromSettings", &CaptainsClubManager::InitConfigFromSettings},
    {"NewsWindowUIBehaviour::InitConfig", [](Doc doc) { NewsWindowUIBehaviour::InitConfig(doc["news"]); }},
    {"MainManager::ApplicationQuitParams::InitParams", [](Doc doc) { MainManager::quitParams->InitParams(doc); }},
    {"MainManager::MigrateData::InitParams",
     [](Doc doc) {
         // migrateData may be absent, and then this step does nothing. quitParams in the step
         // above gets no such test, so it has to exist before the hand-over starts.
         if (MainManager::migrateData) {
             MainManager::migrateData->InitParams(doc);
         }
     }},
    {"MainManager::SaveServerListToPrefs",
     [](Doc doc) {
         // Settings without a server list leave the stored one alone: without this test the step
         // would go on to save a list that the answer never held.
         if (doc.HasKey(MainManager::KEY_SERVER_LIST)) {
             MainManager::SaveServerListToPrefs(doc[MainManager::KEY_SERVER_LIST]);
         }
     }},
    {"OfferWithTimerManager::Info", [](Doc doc) { OfferWithTimerManager::SetInfo(doc["offer_with_timers"]); }},
    {"HelpUIBehaviour::Info::InitConfig", [](Doc doc) { HelpUIBehaviour::Info::InitConfig(doc["help"]); }},
    {"ChestGiftBehaviour::InitConfig", [](Doc doc) { ChestGiftBehaviour::InitConfig(doc["chest_gifts"]); }},
    {"MainManager::AtlasSpriteData::InitConfig",
     [](Doc doc) { MainManager::AtlasSpriteData::InitConfig(doc["atlas_list"]); }},
    {"SocketConnectionManager::InitParams",
     [](Doc) {
         // The parameters come from the parsed settings, not from the document, which is why the
         // lambda leaves its argument unnamed. They go in before the clock is attached, so the
         // first tick already finds the new values.
         SocketConnectionManager::InitParams(*MainManager::settings);
         // Attached here and not only in the later PerSecondUpdate step, so the tick is in place
         // when the two chat steps that follow run.
         AttachSocketToClock();
     }},
    {"CoopChatUIBehaviour::CheckConnection", [](Doc) { CoopChatUIBehaviour::CheckConnection(false); }},
    {"CoopChatUIBehaviour::InitStaticParams", &CoopChatUIBehaviour::InitStaticParams},
    // Attaching again replaces the subscription of the first hand-over step.
    {"SocketConnectionManager::PerSecondUpdate", [](Doc) { AttachSocketToClock(); }},
    {"GameAnalytics::InitParams", &GameAnalytics::InitParams},
    {"SocialUIBehaviour::maxWaitNeighborsListDataInterval",
     [](Doc) {
         SocialUIBehaviour::SetMaxWaitNeighborsListDataInterval(MainManager::settings->friend_list_update_min_interval);
     }},
    {"PreloaderUIBehaviour::UpdateBackgroundImage",
     [](Doc) {
         // An empty name means the settings choose no picture, and this step then leaves the
         // preloader's background as it is.
         if (!MainManager::settings->preloader_backgroundImage.empty()) {
             PreloaderUIBehaviour::UpdateBackgroundImage(MainManager::settings->preloader_backgroundImage);
         }
     }},
};

// The features' first loads once the map and the windows are built. A
// migrating player goes no further than the migration window.
constexpr ColdStartSteps::FarmStep kFirstLoads[] = {
    {"CoopChatUIBehaviour::GetChatMessages", [](MainManager&) { CoopChatUIBehaviour::GetChatMessages(); }},
    {"StorageBehaviour::SetFills", [](MainManager&) { StorageBehaviour::SetFills(); }},
    {"MapObjectsManager::UpdateStages",
     [](MainManager& root) {
         // What Subscribe returns is kept in the root's farmLevelUpSubscriptions and not dropped
         // at the end of this lambda. The handler ignores the new level, as UpdateStages takes no
         // argument. This step stands before the migration check, so the subscription is made for
         // a migrating player too.
         root.farmLevelUpSubscriptions.push_back(root.OnLeveledUp.Subscribe([](int) { MapObjectsManager::UpdateStages(); }));
     }},
    {"MainManager::SortAll",
     [](MainManager& root) {
         // The flag goes down before SortAll is called, so SortAll already sees a farm that is no
         // longer loading.
         root.isLoading = false;
         MainManager::SortAll();
     }},
    {"MainManager::IsMigratingPlayer",
     [](MainManager& root) {
         // For everyone else this step does nothing and the table runs on. Its place matters: the
         // four steps above it run for a migrating player as well, while the tutorials, quests,
         // HUD and the rest below it do not.
         if (MainManager::IsMigratingPlayer()) {
             // This value is the signal RunFirstLoads reads after each step. The step functions
             // hand nothing back to the loop, so the shared outcome is how a step can end the run
             // early.
             MainManager::farmInitOutcome = MainManager::FarmInitOutcome::MigratingPlayer;
             MigrateToNewAppWindowUIBehaviour::Initialize();
             // The table ends with this step for a migrating player, so the bar is switched off
             // here and not left to a later one.
             root.SetLoadingBarActive(false);
         }
     }},
    {"TutorialUIBehaviour::CharacterPosition::InitParams",
     [](MainManager&) { TutorialUIBehaviour::CharacterPosition::InitParams(); }},
    {"TutorialUIBehaviour::InitStaticParams",
     [](MainManager& root) { TutorialUIBehaviour::InitStaticParams(root.m_JSONNodeConfig); }},
    {"UnlockInfoUIBehaviour::CharacterPosition::InitParams",
     [](MainManager&) { UnlockInfoUIBehaviour::CharacterPosition::InitParams(); }},
    {"ProfileManager::Initialize", [](MainManager&) { ProfileManager::Initialize(); }},
    {"ProfileManager::SetAdventureData",
     [](MainManager&) { ProfileManager::SetAdventureData(Adventures::AdventureMainManager::cachedMetaData); }},
    {"ComebackRewardCollectUIBehaviour::Set",
     [](MainManager&) {
         // The reward is shown only with settings present and their show flag raised. The bonus
         // passed on was parsed in the hand-over by ParseBonus, so that table has to have run
         // first.
         if (MainManager::settings && MainManager::settings->comeback_reward.show) {
             ComebackRewardCollectUIBehaviour::Set(MainManager::settings->comeback_reward.bonus);
         }
     }},
    {"TutorialManager::StartMainTutorial",
     [](MainManager&) {
         // Every launch before the first run's end plays it again; the run
         // itself decides from the farm where to go on.
         if (!(MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial)) {
             // A missing myUserInfo counts as an unfinished tutorial: the inner test is false, the
             // negation turns it true, and the tutorial starts. A player whose main_tutorial is
             // set passes this step with nothing done, and its label is recorded all the same.
             TutorialManager::StartMainTutorial();
         }
     }},
    {"MarketStandBehaviour::Initialize", [](MainManager&) { MarketStandBehaviour::Initialize(); }},
    {"QuestsManager::Initialize", [](MainManager&) { QuestsManager::Initialize(); }},
    {"CameraManager::Initialize",
     [](MainManager&) {
         if (CameraManager* camera = CameraManager::Singleton()) {
             camera->Initialize();
         }
     }},
    {"OutmapStorybookBehaviour::Info::UpdateFromProfile",
     [](MainManager& root) { OutmapStorybookBehaviour::Info::UpdateFromProfile(root.m_JSONNodeData); }},
    {"QuestsManager::UpdateScrollRect", [](MainManager&) { QuestsManager::UpdateScrollRect(true); }},
    {"SocialUIBehaviour::LoadSocialData",
     [](MainManager& root) { SocialUIBehaviour::LoadSocialData(root.m_JSONNodeData["profile"]["community"]); }},
    {"QuestsManager::TryShowBenGreeting", [](MainManager&) { QuestsManager::TryShowBenGreeting(true); }},
    {"BankManager::UpdateTargets", [](MainManager&) { BankManager::UpdateTargets(); }},
    {"BankManager::UpdateTimers", [](MainManager& root) { BankManager::UpdateTimers(root.m_JSONNodeData["profile"]); }},
    {"BankManager::UpdateBankOfferIcon", [](MainManager&) { BankManager::UpdateBankOfferIcon(); }},
    {"HudUIBehaviour::Initialize",
     [](MainManager& root) {
         // The HUD gets the whole player-data answer, where several steps around it pick out the
         // profile section. With no current HUD nothing is set up here, and this table does not
         // try again.
         if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
             hud->Initialize(root.m_JSONNodeData, false);
         }
     }},
    {"BalloonSellerBehaviour::InitData",
     [](MainManager& root) { BalloonSellerBehaviour::InitData(root.m_JSONNodeBalloonSeller); }},
    {"PostmanBehaviour::InitData", [](MainManager& root) { PostmanBehaviour::InitData(root.m_JSONNodePostman); }},
    {"OutmapFortuneWheelBehaviour::Data::InitOnGameStart",
     [](MainManager& root) { OutmapFortuneWheelBehaviour::data().InitOnGameStart(root.m_JSONNodeData["profile"]); }},
    {"SeasonEventManager::InitEvents", [](MainManager&) { SeasonEventManager::InitEvents(); }},
    {"TutorialShowUIBehaviour::InitConfig",
     [](MainManager& root) { TutorialShowUIBehaviour::InitConfig(root.m_JSONNodeConfig); }},
    {"ChefBehaviour::Initialize", [](MainManager& root) { ChefBehaviour::Initialize(root.m_JSONNodeChef); }},
    {"OnLeveledUp feature handlers", [](MainManager& root) { root.SubscribeLevelUpLoads(); }},
    {"OrderBoardBehaviour::InitStaticParams",
     [](MainManager& root) { OrderBoardBehaviour::InitStaticParams(root.m_JSONNodeConfig); }},
    {"TruckBehaviour::InitStaticParams", [](MainManager& root) { TruckBehaviour::InitStaticParams(root.m_JSONNodeConfig); }},
    {"OrderBoardBehaviour::LoadData", [](MainManager&) { OrderBoardBehaviour::LoadData(0); }},
    {"DailyBonus5DayUIBehaviour::OnLoadDailyBonus",
     [](MainManager& root) {
         DailyBonus5DayUIBehaviour::OnLoadDailyBonus(root.m_JSONNodeData["daily_bonus"], root.m_JSONNodeData["profile"]);
     }},
    {"Adventures::AdventureMainManager::CheckAnnounce",
     [](MainManager&) {
         // The announcement depends on the adventure icons' bundle. If that is not loaded by now
         // the check is skipped, and no later step of this table comes back to it.
         if (Adventures::AdventureBundleManager::isAdventureIconsAssetBundleLoaded) {
             Adventures::AdventureMainManager::CheckAnnounce();
         }
     }},
    {"ParcelReceiveUIBehaviour::Show", [](MainManager& root) { ParcelReceiveUIBehaviour::Show(root.m_JSONNodeData); }},
    {"MapObjectsManager::UpdateVisitors", [](MainManager& root) { MapObjectsManager::UpdateVisitors(root.m_JSONNodeData); }},
    {"TutorialManager::TryStartTutorialsOnLevelUp", [](MainManager&) { TutorialManager::TryStartTutorialsOnLevelUp(true); }},
    {"HolidayGiftManager::InitConfig",
     [](MainManager& root) { HolidayGiftManager::InitConfig(root.m_JSONNodeConfig, root.m_JSONNodeData["profile"]); }},
    {"OfferWithTimerUIBehaviour::InitConfig",
     [](MainManager& root) { OfferWithTimerUIBehaviour::InitConfig(root.m_JSONNodeConfig); }},
    {"OfferRandomUIBehaviour::InitConfig", [](MainManager& root) { OfferRandomUIBehaviour::InitConfig(root.m_JSONNodeConfig); }},
    {"OfferWithTimerManager::InitConfig", [](MainManager&) { OfferWithTimerManager::InitConfig(); }},
    {"WebViewBehaviour::InitParams", [](MainManager& root) { WebViewBehaviour::InitParams(root.m_JSONNodeConfig); }},
    {"CoopEventLeagueStatusPanelUIBehaviour::InitParams",
     [](MainManager& root) { CoopEventLeagueStatusPanelUIBehaviour::InitParams(root.m_JSONNodeConfig); }},
};

// The windows of the new farm scene, registered and started over frames;
// the next step waits for the last of them.
engine::Routine InitializeWindowsByFrame(MainManager& /*root*/) {
    // A step that spreads over frames is written as a routine, and takes the root to fit the table
    // even though it does not use it. Without a UIManager the routine ends here and the rebuild
    // goes on with the next step.
    if (UIManager* ui = UIManager::Singleton()) {
        // Waiting on the inner routine holds this one open until the last window has started, and
        // with it the whole table, so SetFills and the steps below can count on the windows being
        // there.
        co_await ui->InitializeByFrame();
    }
}

// The farm rebuilt from the kept class-level state after an adventure, from
// the placed map on; the travel bar moves between the groups.
constexpr ColdStartSteps::FarmStep kByStaticParams[] = {
    {"travel bar MAP_INIT 1", [](MainManager& root) { root.TravelStage(Stage::MAP_INIT, 1.f); }},
    {"CaptainsClubManager::PlaceItemsOnMap", [](MainManager&) { CaptainsClubManager::PlaceItemsOnMap(); }},
    {"IslandContainerBehaviour::InitByStaticParams", [](MainManager&) { IslandContainerBehaviour::InitByStaticParams(); }},
    {"SanctuaryManager::InitByStaticParams", [](MainManager&) { SanctuaryManager::InitByStaticParams(); }},
    {"UIManager::PreInitialize", [](MainManager&) { UIManager::PreInitialize(); }},
    {"HudUIBehaviour::isShowBottomIcons", [](MainManager&) { HudUIBehaviour::SetShowBottomIcons(true); }},
    {"UIManager::InitializeByFrame", nullptr, &InitializeWindowsByFrame},
    {"travel bar WINDOW_INIT 1", [](MainManager& root) { root.TravelStage(Stage::WINDOW_INIT, 1.f); }},
    {"StorageBehaviour::SetFills", [](MainManager&) { StorageBehaviour::SetFills(); }},
    {"MapObjectsManager::UpdateStages",
     [](MainManager& root) {
         // This has to stand above the MainManager::OnLeveledUp step near the end of the table:
         // that one emits the level reached in the adventure, and a handler subscribed after it
         // would miss the call.
         root.farmLevelUpSubscriptions.push_back(root.OnLeveledUp.Subscribe([](int) { MapObjectsManager::UpdateStages(); }));
     }},
    {"MainManager::SortAll",
     [](MainManager& root) {
         root.isLoading = false;
         MainManager::SortAll();
     }},
    {"travel bar LAST_STEPS 0.2", [](MainManager& root) { root.TravelStage(Stage::LAST_STEPS, 0.2f); }},
    {"CoopChatUIBehaviour::InitByStaticParams", [](MainManager&) { CoopChatUIBehaviour::InitByStaticParams(); }},
    {"HudUIBehaviour::UpdateValues",
     [](MainManager&) {
         UIManager* ui = UIManager::Singleton();
         // A missing manager gives a null HUD without touching hudUI, so the one test covers both
         // a scene with no UIManager and one whose HUD is not set.
         if (HudUIBehaviour* hud = ui ? ui->hudUI.Get() : nullptr) {
             hud->UpdateValues(false);
         }
     }},
    {"MarketStandBehaviour::Initialize", [](MainManager&) { MarketStandBehaviour::Initialize(); }},
    {"QuestsManager::Initialize", [](MainManager&) { QuestsManager::Initialize(); }},
    {"CameraManager::Initialize",
     [](MainManager&) {
         if (CameraManager* camera = CameraManager::Singleton()) {
             camera->Initialize();
         }
     }},
    // Zoom 0: the camera takes its closest allowed zoom.
    {"CameraManager::orthographicSize",
     [](MainManager&) {
         // The camera is looked up afresh because each step is its own function without captures;
         // nothing but the root and class-level state passes from one step to the next.
         if (CameraManager* camera = CameraManager::Singleton()) {
             camera->orthographicSize(0.f);
         }
     }},
    {"travel bar LAST_STEPS 0.4", [](MainManager& root) { root.TravelStage(Stage::LAST_STEPS, 0.4f); }},
    {"QuestsManager::UpdateScrollRect", [](MainManager&) { QuestsManager::UpdateScrollRect(true); }},
    {"SocialUIBehaviour::InitByStaticParams", [](MainManager&) { SocialUIBehaviour::InitByStaticParams(); }},
    {"BankManager::UpdateBankOfferIcon", [](MainManager&) { BankManager::UpdateBankOfferIcon(); }},
    {"HudUIBehaviour::IniByStaticParams",
     [](MainManager&) {
         if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
             hud->IniByStaticParams();
         }
     }},
    {"OfferWithTimerManager::InitByStaticParams", [](MainManager&) { OfferWithTimerManager::InitByStaticParams(); }},
    {"OfferWithTimerUIBehaviour::InitByStaticParams", [](MainManager&) { OfferWithTimerUIBehaviour::InitByStaticParams(); }},
    {"Adventures::AdventureCompetitionEventManager::CheckShowHUDIcon",
     [](MainManager&) { Adventures::AdventureCompetitionEventManager::CheckShowHUDIcon(); }},
    {"travel bar LAST_STEPS 0.6", [](MainManager& root) { root.TravelStage(Stage::LAST_STEPS, 0.6f); }},
    {"BalloonSellerBehaviour::InitByStaticParams", [](MainManager&) { BalloonSellerBehaviour::InitByStaticParams(); }},
    {"PostmanBehaviour::InitByStaticParams", [](MainManager&) { PostmanBehaviour::InitByStaticParams(); }},
    {"SeasonEventManager::InitEvents", [](MainManager&) { SeasonEventManager::InitEvents(); }},
    {"SeasonEventManager::InitStaticIndexes", [](MainManager&) { SeasonEventManager::InitStaticIndexes(); }},
    {"ChefBehaviour::InitByStaticParams", [](MainManager&) { ChefBehaviour::InitByStaticParams(); }},
    {"CoopEventBehaviour::InitByStaticParams", [](MainManager&) { CoopEventBehaviour::InitByStaticParams(); }},
    {"CoopEventBehaviour::CheckNextEvent", [](MainManager&) { CoopEventBehaviour::CheckNextEvent(); }},
    {"OnLeveledUp feature handlers", [](MainManager& root) { root.SubscribeLevelUpLoads(); }},
    {"OutmapFortuneWheelBehaviour::Data::InitByStaticParams",
     [](MainManager&) { OutmapFortuneWheelBehaviour::data().InitByStaticParams(); }},
    {"OrderBoardBehaviour::InitByStaticParams", [](MainManager&) { OrderBoardBehaviour::InitByStaticParams(); }},
    {"DirigibleBehaviour::InitByStaticParams", [](MainManager&) { DirigibleBehaviour::InitByStaticParams(); }},
    {"OutmapStorybookBehaviour::InitByStaticParams", [](MainManager&) { OutmapStorybookBehaviour::InitByStaticParams(); }},
    {"MapObjectsManager::UpdateVisitorsByStaticParams",
     [](MainManager&) { MapObjectsManager::UpdateVisitorsByStaticParams(); }},
    {"CoopChatUIBehaviour::HandleDeferredSocketMessageList",
     [](MainManager&) { CoopChatUIBehaviour::HandleDeferredSocketMessageList(); }},
    {"Adventures::AdventureMainManager::InitilizeAfterReturnToMainFromAdventure",
     [](MainManager&) { Adventures::AdventureMainManager::InitilizeAfterReturnToMainFromAdventure(); }},
    {"MainManager::OnLeveledUp",
     [](MainManager& root) {
         // Levels gained in the adventure reach the farm's handlers now.
         const int level = ProfileManager::level();
         // Any difference counts, not only a rise, and the emit is skipped when no one has
         // subscribed. For example, with lastLevel 12 and a level of 14 the handlers get one call
         // with 14, not one with 13 and another with 14; at 12 and 12 nothing is sent. The steps
         // that subscribe the handlers stand earlier in the table for this reason.
         if (MainManager::lastLevel != level && root.OnLeveledUp.HandlerCount() > 0) {
             root.OnLeveledUp.Emit(level);
         }
     }},
    {"TutorialManager::TryStartTutorialsOnLevelUp", [](MainManager&) { TutorialManager::TryStartTutorialsOnLevelUp(false); }},
    {"travel bar LAST_STEPS 0.8", [](MainManager& root) { root.TravelStage(Stage::LAST_STEPS, 0.8f); }},
};

}  // namespace

// The one place the records live. Being class-level, it keeps them after a run has ended, so Ran
// can be asked later. No entry of the reset table clears it, since that would wipe the record
// RunResets is writing at that moment; ClientReset::ResetAll clears it by name near its end.
ColdStartSteps::State ColdStartSteps::state;

// Empties the slot of the given kind and returns it for the run to fill, so a record describes the
// latest run and not a sum of runs. Asking for it twice in one run would lose the labels added so
// far.
std::vector<std::string_view>& ColdStartSteps::Record(Kind kind) {
    // The enum's value is the index, so a new Kind needs a slot in state.ran. The reference
    // matters: with a plain auto, a local copy would be cleared and returned while the real record
    // stayed as it was.
    auto& record = state.ran[static_cast<std::size_t>(kind)];
    record.clear();
    return record;
}

// Puts class-level state back in table order, one owner after another, with no waits in between. A
// cold start and ClientReset::ResetAll both come through here, so a new owner needs just one entry
// to be covered by both.
void ColdStartSteps::RunResets() {
    auto& ran = Record(Kind::ResetStaticParams);
    for (const Step& step : kResets) {
        step.run();
        // The record holds string views, not copies. That works because the labels are string
        // literals in the tables and last as long as the program; a label built at run time would
        // leave a dangling view.
        ran.push_back(step.label);
    }
}

// Offers the same settings document to the steps in table order; a step picks its section, takes
// the whole, or reads MainManager::settings instead. The settings answer is let go once the farm
// stands, so an owner that needs a value later has to take it during this call.
void ColdStartSteps::RunHandOver(const engine::JSONNode& document) {
    auto& ran = Record(Kind::InitConfig);
    for (const ConfigStep& step : kHandOver) {
        step.run(document);
        ran.push_back(step.label);
    }
}

// Returns true if the table was run to its end and false if the player is migrating.
// farmInitOutcome is not cleared here, so it must not still hold MigratingPlayer on entry: the run
// would then stop after its first step.
bool ColdStartSteps::RunFirstLoads(MainManager& root) {
    auto& ran = Record(Kind::FirstLoads);
    for (const FarmStep& step : kFirstLoads) {
        // Calls run without a look at await, unlike the rebuild below, so an entry with a null run
        // and a waiting routine cannot go into this table.
        step.run(root);
        // Recorded before the outcome is tested, so the step that stopped the run is in the
        // record. For a migrating player Ran(Kind::FirstLoads) holds five labels, from
        // CoopChatUIBehaviour::GetChatMessages to MainManager::IsMigratingPlayer.
        ran.push_back(step.label);
        if (MainManager::farmInitOutcome == MainManager::FarmInitOutcome::MigratingPlayer) {
            return false;
        }
    }
    return true;
}

// Rebuilds the farm as a coroutine, so that the step which starts the windows can take several
// frames. It holds a reference to the root across the waits: the root must live until the routine
// has ended. No step reads the JSON answers held on the root; the features come back from
// class-level state kept through the adventure, which is why RunResets must not run before it.
engine::Routine ColdStartSteps::RunInitByStaticParams(MainManager& root) {
    // The record lives in the class-level state, so it outlives the waits.
    auto& ran = Record(Kind::InitByStaticParams);
    for (const FarmStep& step : kByStaticParams) {
        // An entry has one of two forms. Those with two values leave await null and are called
        // directly; UIManager::InitializeByFrame has a null run and a routine in its place.
        // Testing await first is what keeps the loop from calling that null pointer.
        if (step.await != nullptr) {
            co_await step.await(root);
        } else {
            // Steps of this form finish within the call. As the table has a single waiting entry,
            // the six steps before the windows run in one go, and so do those after them.
            step.run(root);
        }
        // While the windows are still starting, the record holds six labels and ends with
        // HudUIBehaviour::isShowBottomIcons; the seventh, UIManager::InitializeByFrame, is added
        // once the wait is over.
        ran.push_back(step.label);
    }
}

// Returns the live record, not a copy: it grows while a run of that kind is under way and is
// emptied when the next one starts, so a caller who wants to compare two runs has to copy the
// first. A kind that has not run yet gives an empty list.
const std::vector<std::string_view>& ColdStartSteps::Ran(Kind kind) { return state.ran[static_cast<std::size_t>(kind)]; }
