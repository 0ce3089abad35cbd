#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/ui/BackKey.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/core/ClientReset.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"

#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/SocialNetwork.h"
#include "engine/sdk/UrlOpener.h"
#include "src/bank/AdManager.h"
#include "engine/sdk/AdConsent.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"

#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/core/ColdStartSteps.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/services/AtlasSpriteData.h"
#include "src/services/MissingContent.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/settings/SettingsUIBehaviour.h"
#include "src/ui/ScreenKeyboard.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/SlideUIBehaviour.h"

void ClientReset::ResetAll() {
    // The stubs' resets below are reached on every call; they say nothing.
    const NotInClient::QuietScope quiet;

    // The process first: a transfer still running must not answer into the
    // fresh state.
    WWWRequestManager::ForgetAllRequests();
    engine::HttpClient::ResetStaticParams();
    // The pointer: a press or a feeding event system of the last run is gone.
    engine::EventSystem::ResetStaticParams();
    // The back key's press of the frame: a new scene counts frames from zero.
    BackKey::ResetStaticParams();

    // The farm root: its own state, the catalogue (with the item registry,
    // the limits and the grass), the bundles, sprites and the player records.
    MainManager::ResetStaticParams();

    // Every class a cold start resets, through the cold start's own table, so
    // a class added there is reset here too.
    ColdStartSteps::RunResets();

    // What a cold start keeps on purpose and a fresh process does not have.
    // The endpoint, the signing prefix, the bundle cache and the control
    // pages: set once per process by the client configuration.
    WWWRequestManager::ResetProcessParams();
    // The ad timestamps: a restart must not let an ad be watched again early.
    ProfileManager::ResetProcessParams();
    // The camera's class-level state: the cold start resets it in its own
    // order (the root's reset), not through the step table.
    CameraManager::ResetStaticParams();
    // The extra atlases: a bundle loaded before a restart stays indexed.
    MainManagerAssets::AtlasSpriteData::ResetProcessParams();
    // The adventure bundle lists and asset-data index: a cold start keeps them.
    Adventures::AdventureBundleManager::ResetProcessParams();
    // The templates' material and group indices: kept for the whole run.
    Adventures::AdventureObjectTemplate::ResetProcessParams();
    // The virtual neighbour's gift: a cold start keeps it, a new process
    // learns it again from the profile.
    FriendGiftSendData::ResetProcessParams();
    // The avatar table: read once from the avatar list, a restart keeps it
    // (the cold start's step for it is empty on purpose).
    ChoosenUserAvatarData::ResetStaticParams();
    // The chat's help marks: a restart keeps them.
    CoopChatUIBehaviour::ResetProcessParams();
    // The request tab's item lists, the mine's and the random drops': built
    // once from the first catalogue, a restart keeps them.
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::ResetProcessParams();
    // The time-zone groups: rebuilt each time the settings are applied.
    TimezoneConfig::ResetStaticParams();
    // The scene switch: it is what leads into the cold start after an
    // adventure, so that cold start cannot reset it.
    ExpeditionSceneSwitcher::ResetStaticParams();
    // The tutorials started and waited for: the tutorial engine's progress
    // spans a restart; no cold-start step resets it.
    TutorialManager::ResetStaticParams();
    // The shop's search: set when the shop is opened to find an item.
    ShopUIBehaviour::ResetStaticParams();
    InventoryUIBehaviour::ResetStaticParams();
    // The flying drop icons by id: scene objects that a scene load takes away.
    MovingObjectBehaviour::ResetStaticParams();
    MovingUIBehaviour::ResetStaticParams();
    FenceBehaviour::ResetStaticParams();
    // The fruit pictures still loading, by renderer: their renderers went
    // with the scene.
    FruitBehaviour::ResetStaticParams();
    // The bomb tunables: read from the adventure meta at each adventure
    // start, not at a cold start.
    Adventures::AdventureBombManager::ResetStaticParams();
    Adventures::AdventureMapObjectsManager::ResetStaticParams();
    // The adventure scene's managers found on first use: a scene load takes them away.
    Adventures::AdventureSaveManager::ResetStaticParams();
    Adventures::AdventureSectorManager::ResetStaticParams();
    Adventures::AdventureBlockerManager::ResetStaticParams();
    Adventures::AdventureCameraManager::ResetStaticParams();
    // The hold delay read from an island's meta outlives the island.
    Adventures::AdventureInputManager::ResetStaticParams();
    Adventures::AdventurePlayer::ResetStaticParams();
    Adventures::AdventureLoadingScreen::ResetStaticParams();
    Adventures::AdventureWindowsManager::ResetStaticParams();
    // The counters' routine host and the drawn keyboard's switch: each scene
    // load installs or sets them again, so no cold-start step resets them.
    // The seedable random source: tests fix its draws.
    engine::Random::ResetStaticParams();
    CountUIBehaviour::ResetStaticParams();
    ScreenKeyboard::ResetStaticParams();
    // The state graphics' routine host: each scene sets its own after it
    // loaded, so no cold-start step clears it.
    TargetUIBehaviour::ResetStaticParams();
    SlideUIBehaviour::ResetStaticParams();
    // The outer map's mine and the visited island: their features' own
    // resets come with them.
    OutmapMineBehaviour::ResetStaticParams();
    IslandContainerBehaviour::ResetStaticParams();

    // The rewarded ads: the device's service, the listener it answers and
    // the one pending video wait of the radial menus.
    engine::RewardedAd::ResetStaticParams();
    engine::AdConsent::ResetStaticParams();
    // The device's link opener and its record of the pages asked for.
    engine::UrlOpener::ResetStaticParams();
    // The social network: the device's service and the picture callbacks
    // waiting for it.
    engine::SocialNetwork::ResetStaticParams();
    SettingsUIBehaviour::ResetStaticParams();
    AdManager::ResetStaticParams();
    RadialUIBehaviour::ResetStaticParams();

    // What the outer map's taps leave for the stand and story windows to
    // read: those windows clear it themselves once they are in the client.
    MarketStandBehaviour::ResetStaticParams();
    MarketStandLeftUIBehaviour::ResetStaticParams();
    StorybookListUIBehaviour::ResetStaticParams();
    OutmapStorybookBehaviour::ResetStaticParams();
    ProductionUIBehaviour::ResetStaticParams();

    // The map taps' log of tags without a row: counted per run.
    MapTapRouter::ResetStaticParams();

    // The building under construction the player selected.
    ProductionBuildProgressUIBehaviour::ResetStaticParams();
    // What the farm HUD reads of the delivery queue and the event icons.
    DelayedPaymentManager::ResetStaticParams();
    BaseEventIconUIBehaviour::ResetStaticParams();
    MainSceneEnergyBar::ResetStaticParams();
    Adventures::AdventureUIManager::ResetStaticParams();

    // Last: running the cold start's table above left its own record, and
    // the resets of subsystems not built yet noted that they were reached.
    ColdStartSteps::ResetStaticParams();
    NotInClient::ResetStaticParams();
    // The pictures and texts the run found missing: like the record above,
    // kept across a restart inside one run, so no cold-start step resets them.
    MissingContent::ResetStaticParams();
}
