/*
 * Holds the table of the interface's windows and uses it twice: to write the interface as a JSON
 * tree, and to bind the objects built from that tree to the window registry. FarmInterfaceTemplate
 * writes the canvas, HUD, curtains and one node per row, in drawing order. BindInterface finds the
 * parts by the same names, gives each window found its look through Author, and calls the row's
 * bind function, which puts the feature component on the window where needed and fills the
 * registry's field. The HUD must be bound before the rows, since the tutorial window is stored in
 * it.
 */
#include "src/ui/UIWindowTable.h"

#include <array>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/assets/Material.h"
#include "engine/ui/RectTransform.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/BuyTokensUIBehaviour.h"
#include "src/bank/BuyConsumablesUIBehaviour.h"
#include "src/bank/BuyResourcesRangeUIBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/features/orders/DirigibleStarCountUIBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/ShipOrderPopupUIBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/features/orders/ShipOrdersAwayUIBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StorageUpgradeCompleteUIBehaviour.h"
#include "src/farm/storage/StorageUpgradeUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopInfoNeighborUIBehavior.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/coop/team/CoopUserActionConfirmUI.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/event/CoopChangeLeagueUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/event/CoopEventUserRankingUIBehaviour.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/production/ChefUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/features/trade/MarketStandEditUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/ComebackRewardCollectUIBehaviour.h"
#include "src/features/quests/UpdateRewardCollectBehaviour.h"
#include "src/features/quests/UpdateRewardInfoBehaviour.h"
#include "src/features/quests/LevelInfoUIBehaviour.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/social/ChooseAvatarUIBehaviour.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/social/ParcelReceiveUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/IslandMarketSlotUnlockedUIBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionRewardUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/net/ConnectivityWindowLayout.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "src/ui/SlideUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/MoveArrowAnimationUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/production/AnimalHouseUIBehaviour.h"
#include "src/farm/production/ProductionUpgradeUIBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/EventFinishUIBehaviour.h"
#include "src/events/competitions/EventWindowShellLook.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/coop/event/CoopEventResultWindowUI.h"
#include "src/coop/event/CoopEventTaskCompleteUIBehaviour.h"
#include "src/events/season/HolidayGiftUIBehaviour.h"
#include "src/events/season/SeasonEventFinishFailedUIBehaviour.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/events/season/SeasonEventType1UIBehaviour.h"
#include "src/events/season/SeasonEventType2UIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/features/tutorial/TutoriaHintUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/outmap/fishing/FishInfoUIBehaviour.h"
#include "src/outmap/fishing/FishingUIBehaviour.h"
#include "src/outmap/fishing/UnlockFishingSpotUIBehaviour.h"
#include "src/outmap/storybook/StorybookCompleteUIBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/outmap/storybook/StorybookTimeIsOverUIBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/outmap/storybook/StorybookUnlockinfo.h"
#include "src/outmap/club/CaptainsClubUIBehaviour.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/competition/TravelAdventureUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"
#include "src/sanctuary/TravelSanctuaryUIBehaviour.h"
#include "src/settings/AboutTheGameUIBehaviour.h"
#include "src/settings/FarmNameUIBehaviour.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/settings/ThanksForRateUIBehaviour.h"

namespace {

// The simplest bind function: the registry's field gets the window component and no feature is
// added. The field is a template argument rather than a parameter, so that each instance has the
// same plain signature and its address can sit in a constexpr row.
template <engine::Ref<BaseUIBehaviour> UIManager::*Field>
void BindWindow(UIManager& registry, engine::GameObject& window) {
    registry.*Field = window.GetComponent<BaseUIBehaviour>();
}

// A window whose field holds its feature component: set once the feature
// puts its component on the window.
// A feature the client already has: its component goes on the window here.
template <typename T, engine::Ref<T> UIManager::*Field>
void AddFeature(UIManager& registry, engine::GameObject& window) {
    // A component already on the window is reused, so binding the same window again does not add a
    // second one. The field has the feature's own type, unlike in CarryFeature, so callers reach
    // the feature straight from the registry.
    T* feature = window.GetComponent<T>();
    registry.*Field = feature != nullptr ? feature : window.AddComponent<T>();
}

// A slide window: its slide component, with its picture and captions made in its body.
template <engine::Ref<SlideUIBehaviour> UIManager::*Field>
void AddSlide(UIManager& registry, engine::GameObject& window) {
    AddFeature<SlideUIBehaviour, Field>(registry, window);
    SlideUIBehaviour* slide = (registry.*Field).Get();
    engine::GameObject* body = window.FindChild(UIWindowTable::kWindowBody);
    // An unset background is read as a slide whose parts are not made yet, so a slide that already
    // has one is not built again. A window without a body keeps its component but gets no parts.
    if (slide != nullptr && body != nullptr && !slide->background) {
        slide->BuildParts(*body);
    }
}

// A dialog that comes over an open window (a question asked from inside
// it, the no-videos notice over the newspaper): drawn and hit-tested above
// the default queue's windows, which come later in the table, yet below the
// error window.
template <typename T, engine::Ref<T> UIManager::*Field>
void AddDialogOverWindows(UIManager& registry, engine::GameObject& window) {
    AddFeature<T, Field>(registry, window);
    // A canvas of its own takes the dialog out of the sibling order that otherwise decides what
    // covers what. Ten below the error window's order keeps the two apart; a value above it would
    // let a question cover the error.
    UIManager::AddOwnCanvas(window, UIManager::kErrorWindowSortingOrder - 10);
}

// The connectivity and maintenance windows: the feature on the holder around
// the window base, laid out with its texts, try-again button and background.
void HoldNoInternet(UIManager& registry, engine::GameObject& window) {
    BaseUIBehaviour* base = window.GetComponent<BaseUIBehaviour>();
    // The window's parent is its holder only because the row names one; in a row without a holder
    // this would be the canvas, and the layout would be put there. With either part missing, the
    // registry's field keeps its value.
    if (engine::GameObject* holder = window.parent(); holder != nullptr && base != nullptr) {
        registry.noInternetUI = &ConnectivityWindowLayout::LayOutNoInternet(*holder, *base);
    }
}

// Same steps as HoldNoInternet for the maintenance window, and the same need for a holder in its
// row. The layout returns the feature by reference and its address goes into the registry, so the
// result has to be an object that lives on in the tree.
void HoldMaintenance(UIManager& registry, engine::GameObject& window) {
    BaseUIBehaviour* base = window.GetComponent<BaseUIBehaviour>();
    if (engine::GameObject* holder = window.parent(); holder != nullptr && base != nullptr) {
        registry.maintenanceUI = &ConnectivityWindowLayout::LayOutMaintenance(*holder, *base);
    }
}

// A window of a feature not built yet that already carries a built
// component of another subsystem (the storybook's locked-feature info, which a
// feature's record may name): the field stays the window component.
template <typename T, engine::Ref<BaseUIBehaviour> UIManager::*Field>
void CarryFeature(UIManager& registry, engine::GameObject& window) {
    // The feature sits beside the window component and is added once. The registry's field is
    // typed as the window component, so code that wants the feature has to ask the window for it
    // with GetComponent.
    if (window.GetComponent<T>() == nullptr) {
        window.AddComponent<T>();
    }
    // This overwrites the field in any case: a window without a BaseUIBehaviour would leave it
    // null, even though the feature was added.
    BindWindow<Field>(registry, window);
}

// The sanctuary's travel window tells where the ship goes over the curtain
// that hides the camera's switch, so it draws above it.
void AddSanctuaryTravel(UIManager& registry, engine::GameObject& window) {
    CarryFeature<TravelSanctuaryUIBehaviour, &UIManager::visitingSanctuaryUI>(registry, window);
    // Without its own canvas the window would draw under curtainVisit, which comes later in the
    // template and is opaque. The order is the same as that of the dialogs above, ten below the
    // error window.
    UIManager::AddOwnCanvas(window, UIManager::kErrorWindowSortingOrder - 10);
}

void CarryStorybookUnlock(UIManager& registry, engine::GameObject& window) {
    CarryFeature<UnlockInfoUIBehaviour, &UIManager::storybookUnlockinfo>(registry, window);
    // Two features share this window, each added only when missing; the registry's field holds the
    // window component, not either of them.
    if (window.GetComponent<StorybookUnlockinfo>() == nullptr) {
        window.AddComponent<StorybookUnlockinfo>();
    }
}

// An event window: its shell with the window's two areas. The shell asks
// for its event's bundle when the window first initialises, which is
// deferred to its first show.
template <typename Shell, engine::Ref<BaseUIBehaviour> UIManager::*Field>
void AddEventWindowShell(UIManager& registry, engine::GameObject& window) {
    CarryFeature<Shell, Field>(registry, window);
    // CarryFeature has just made sure that the shell is there, so the result can be dereferenced;
    // laying the shell out before that call would have nothing to work on.
    EventWindowShellLook::Lay(window, *window.GetComponent<Shell>());
    if (BaseUIBehaviour* base = window.GetComponent<BaseUIBehaviour>()) {
        base->dontInitOnStart = true;
    }
}

// The animated hint: its planting tab's crop row is laid out one frame before
// the row's title, so the window initialises over frames.
void CarryTutorialShow(UIManager& registry, engine::GameObject& window) {
    CarryFeature<TutorialShowUIBehaviour, &UIManager::tutorialShowUI>(registry, window);
    if (BaseUIBehaviour* base = window.GetComponent<BaseUIBehaviour>()) {
        base->initByFrame = true;
    }
}

// The tutorial's speech window, held by the HUD. It is drawn over the
// screen's top curtain, which it darkens the screen with.
void BindTutorialWindow(UIManager& registry, engine::GameObject& window) {
    BaseUIBehaviour* base = window.GetComponent<BaseUIBehaviour>();
    TutorialUIBehaviour* tutorial = base != nullptr ? TutorialUIBehaviour::Create(*base) : nullptr;
    // The tutorial is stored in the HUD, and BindInterface has filled hudUI before it reaches the
    // rows. When the window component is missing, the HUD's field is set to null.
    if (registry.hudUI) {
        registry.hudUI->tutorialUI = tutorial;
    }
    if (engine::GameObject* canvas = window.parent()) {
        // A copy of the list, so that moving the window does not disturb what the loop reads.
        const std::vector<engine::GameObject*> parts = canvas->children();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Example: the tutorial window is child 40 and the top curtain child 120. Taking the
            // window out moves the curtain to 119, and putting the window in at 120 places it
            // right after. This relies on the template writing the windows before that curtain; a
            // window that already followed the curtain would land before it.
            if (parts[i]->name() == UIWindowTable::kCurtainTop) {
                // Taken out of its place before curtainTop, it lands just after it.
                window.SetSiblingIndex(i);
                break;
            }
        }
    }
}

// The unlock window: the registry holds its window component, the unlock
// component sits beside it.
void BindUnlockWindow(UIManager& registry, engine::GameObject& window) {
    BindWindow<&UIManager::unlockUI>(registry, window);
    // The same pair that CarryFeature makes, in the other order: the field is bound first, then
    // the component is added once.
    if (window.GetComponent<UnlockUIBehaviour>() == nullptr) {
        window.AddComponent<UnlockUIBehaviour>();
    }
}

template <typename T, engine::Ref<T> UIManager::*Field>
void BindFeature(UIManager& registry, engine::GameObject& window) {
    // Adds nothing: the level-up row, which uses this function, names its component in the
    // template, so it is there when the window is built. If it is missing, the registry's field
    // keeps its value instead of becoming null as it would in BindWindow.
    if (T* feature = window.GetComponent<T>()) {
        registry.*Field = feature;
    }
}

// Subsystem names, the third value of a row. Rows of one group share a constant, so their spelling
// cannot drift apart. The views point at string literals, which live as long as the program, as
// the constexpr table needs.
constexpr std::string_view kApplicationCore = "Application core";
constexpr std::string_view kServerLinkAnd = "Server link and player profile";
constexpr std::string_view kWindowSystem = "Window system";
constexpr std::string_view kFarmMap = "Farm map";
constexpr std::string_view kProductionAndFarming = "Production and farming";
constexpr std::string_view kStorageAndBuilding = "Storage and building shop";
constexpr std::string_view kOrders = "Orders";
constexpr std::string_view kQuestsAndProgression = "Quests and progression";
constexpr std::string_view kTutorial = "Tutorial";
constexpr std::string_view kTradeIslandsAnd = "Trade islands and market";
constexpr std::string_view kSocialAndVisiting = "Social and visiting";
constexpr std::string_view kCoopTeamAnd = "Co-op team and chat";
constexpr std::string_view kCoopEvent = "Co-op event";
constexpr std::string_view kEventCompetitions = "Event competitions";
constexpr std::string_view kSeasonEvents = "Season events";
constexpr std::string_view kOuterMap = "Outer map";
constexpr std::string_view kSanctuary = "Sanctuary";
constexpr std::string_view kBankOffersAnd = "Bank, offers and ads";
constexpr std::string_view kAdventureTravelAnd = "Adventure travel and save";
constexpr std::string_view kAdventureCompetitionAnd = "Adventure competition and farm-side adventure windows";
constexpr std::string_view kSettingsAndPlatform = "Settings and platform services";
// Written once, grouped by the subsystem that owns each window. Windows
// open in the "default" queue; the dialogs that come over other windows in
// the "note" queue; the two windows that must close everything else (a newer
// release to install, the move to the new application) in the "event" queue.
constexpr UIWindowTable::Row kRows[] = {
    {"default_start", "startUI", kApplicationCore, &BindWindow<&UIManager::startUI>},
    {"default_terms", "termsUI", kApplicationCore, &CarryFeature<TermsUIBehaviour, &UIManager::termsUI>},
    {"event_migrate_to_new_app", "migrateToNewAppUI", kApplicationCore,
     &BindWindow<&UIManager::migrateToNewAppUI>},
    {"default_no_internet", "noInternetUI", kServerLinkAnd, &HoldNoInternet, {}, "NoInternetWindow"},
    {"default_maintenance", "maintenanceUI", kServerLinkAnd, &HoldMaintenance, {}, "MaintenanceWindow"},
    {"default_message_dialog", "messageDialogUI", kWindowSystem,
     &AddFeature<MessageDialogUIBehaviour, &UIManager::messageDialogUI>},
    {"note_message_dialog_over", "messageDialogOverUI", kWindowSystem,
     &AddDialogOverWindows<MessageDialogUIBehaviour, &UIManager::messageDialogOverUI>},
    {"note_message_dialog_over_important", "messageDialogOverImportantUI", kWindowSystem,
     &AddDialogOverWindows<MessageDialogUIBehaviour, &UIManager::messageDialogOverImportantUI>},
    {"note_message_dialog_simple_over", "messageDialogSimpleOverUI", kWindowSystem,
     &AddFeature<MessageDialogSimpleUIBehaviour, &UIManager::messageDialogSimpleOverUI>},
    {"default_message_dialog_by_data", "messageDialogByDataUI", kWindowSystem,
     &AddFeature<MessageDialogByDataUIBehaviour, &UIManager::messageDialogByDataUI>},
    {"note_message_dialog_by_data_over", "messageDialogByDataOverUI", kWindowSystem,
     &AddDialogOverWindows<MessageDialogByDataUIBehaviour, &UIManager::messageDialogByDataOverUI>},
    {"default_message_dialog_by_data_blocker", "messageDialogByDataUIBlocker", kWindowSystem,
     &AddFeature<MessageDialogByDataUIBehaviour, &UIManager::messageDialogByDataUIBlocker>},
    {"default_reward", "rewardUI", kWindowSystem, &AddFeature<ReceivedUIBehaviour, &UIManager::rewardUI>},
    {"default_exchange", "exchangeUI", kWindowSystem, &AddFeature<ReceivedUIBehaviour, &UIManager::exchangeUI>},
    {"default_slide", "slideUI", kWindowSystem, &AddSlide<&UIManager::slideUI>},
    {"default_slide2", "slideUI2", kWindowSystem, &AddSlide<&UIManager::slideUI2>},
    {"default_unlock", "unlockUI", kFarmMap, &BindUnlockWindow},
    {"default_unlock_info", "unlockInfoUI", kFarmMap,
     &AddFeature<UnlockInfoUIBehaviour, &UIManager::unlockInfoUI>},
    {"default_land_unlocked", "landUnlockedUI", kFarmMap,
     &AddFeature<MessageDialogUIBehaviour, &UIManager::landUnlockedUI>},
    {"default_production", "productionUI", kProductionAndFarming,
     &CarryFeature<ProductionUIBehaviour, &UIManager::productionUI>},
    {"default_production_upgrade", "productionUpgradeUI", kProductionAndFarming,
     &CarryFeature<ProductionUpgradeUIBehaviour, &UIManager::productionUpgradeUI>},
    {"default_animal_house", "animalHouseUI", kProductionAndFarming,
     &CarryFeature<AnimalHouseUIBehaviour, &UIManager::animalHouseUI>},
    {"default_chef", "chefUI", kProductionAndFarming, &CarryFeature<ChefUIBehaviour, &UIManager::chefUI>},
    {"default_shop", "shopUI", kStorageAndBuilding, &CarryFeature<ShopUIBehaviour, &UIManager::shopUI>},
    {"default_storage", "storageUI", kStorageAndBuilding,
     &CarryFeature<StorageUIBehaviour, &UIManager::storageUI>},
    {"default_storage_upgrade", "storageUpgradeUIBehaviour", kStorageAndBuilding,
     &CarryFeature<StorageUpgradeUIBehaviour, &UIManager::storageUpgradeUIBehaviour>},
    {"default_storage_upgrade_complete", "storageUpgradeCompleteUIBehaviour", kStorageAndBuilding,
     &CarryFeature<StorageUpgradeCompleteUIBehaviour, &UIManager::storageUpgradeCompleteUIBehaviour>},
    {"default_inventory", "inventoryUIBehaviour", kStorageAndBuilding,
     &CarryFeature<InventoryUIBehaviour, &UIManager::inventoryUIBehaviour>},
    {"default_order_board", "orderBoardUI", kOrders,
     &CarryFeature<OrderBoardUIBehaviour, &UIManager::orderBoardUI>},
    {"default_dirigible_orders", "dirigibleOrdersUI", kOrders,
     &CarryFeature<DirigibleOrdersUIBehaviour, &UIManager::dirigibleOrdersUI>},
    {"default_dirigible_star_count", "dirigibleStarCountUI", kOrders,
     &CarryFeature<DirigibleStarCountUIBehaviour, &UIManager::dirigibleStarCountUI>},
    {"default_visitor", "visitorUI", kOrders, &CarryFeature<VisitorUIBehaviour, &UIManager::visitorUI>},
    {"default_ship_orders_arrived", "shipOrdersArrivedUI", kOrders,
     &CarryFeature<ShipOrdersArrivedUIBehaviour, &UIManager::shipOrdersArrivedUI>},
    {"default_ship_orders_away", "shipOrdersAwayUI", kOrders,
     &CarryFeature<ShipOrdersAwayUIBehaviour, &UIManager::shipOrdersAwayUI>},
    {"default_ship_order_popup", "shipOrderPopupUI", kOrders,
     &CarryFeature<ShipOrderPopupUIBehaviour, &UIManager::shipOrderPopupUI>},
    {"default_quest", "questUI", kQuestsAndProgression, &CarryFeature<QuestUIBehaviour, &UIManager::questUI>},
    {"default_quests", "questsUI", kQuestsAndProgression, &CarryFeature<QuestsUIBehaviour, &UIManager::questsUI>},
    {"default_achievements", "achievementsUI", kQuestsAndProgression,
     &CarryFeature<AchievementsUIBehaviour, &UIManager::achievementsUI>},
    {"default_level_up", "levelUpUI", kQuestsAndProgression,
     &BindFeature<LevelUpUIBehaviour, &UIManager::levelUpUI>, "LevelUpUIBehaviour"},
    {"default_level_info", "levelInfoUI", kQuestsAndProgression,
     &CarryFeature<LevelInfoUIBehaviour, &UIManager::levelInfoUI>},
    {"default_daily_bonus5_day", "dailyBonus5DayUI", kQuestsAndProgression,
     &CarryFeature<DailyBonus5DayUIBehaviour, &UIManager::dailyBonus5DayUI>},
    {"event_update_reward_info", "updateRewardInfoBehaviour", kQuestsAndProgression,
     &CarryFeature<UpdateRewardInfoBehaviour, &UIManager::updateRewardInfoBehaviour>},
    {"default_update_reward_collect", "updateRewardCollectBehaviour", kQuestsAndProgression,
     &CarryFeature<UpdateRewardCollectBehaviour, &UIManager::updateRewardCollectBehaviour>},
    {"default_comeback_reward_collect", "comebackRewardCollectUI", kQuestsAndProgression,
     &CarryFeature<ComebackRewardCollectUIBehaviour, &UIManager::comebackRewardCollectUI>},
    {"default_tutorial", "tutorialUI", kTutorial, &BindTutorialWindow},
    {"default_tutorial_show", "tutorialShowUI", kTutorial, &CarryTutorialShow},
    {"default_tutorial_hint", "tutorialHintUI", kTutorial,
     &CarryFeature<TutoriaHintUIBehaviour, &UIManager::tutorialHintUI>},
    {"default_market_stand_left", "marketStandLeftUI", kTradeIslandsAnd,
     &CarryFeature<MarketStandLeftUIBehaviour, &UIManager::marketStandLeftUI>},
    {"default_market_stand_right", "marketStandRightUI", kTradeIslandsAnd,
     &CarryFeature<MarketStandRightUIBehaviour, &UIManager::marketStandRightUI>},
    {"default_market_stand_edit", "marketStandEditUI", kTradeIslandsAnd,
     &CarryFeature<MarketStandEditUIBehaviour, &UIManager::marketStandEditUI>},
    {"default_market_stand_player", "marketStandPlayerUI", kTradeIslandsAnd,
     &CarryFeature<MarketStandPlayerUIBehaviour, &UIManager::marketStandPlayerUI>},
    {"default_newspaper", "newspaperUI", kTradeIslandsAnd,
     &CarryFeature<NewspaperUIBehaviour, &UIManager::newspaperUI>},
    {"default_island_market", "islandMarketUI", kTradeIslandsAnd,
     &CarryFeature<IslandMarketUIBehaviour, &UIManager::islandMarketUI>},
    {"default_island_market_slot_unlocked", "islandMarketSlotUnlockedUI", kTradeIslandsAnd,
     &CarryFeature<IslandMarketSlotUnlockedUIBehaviour, &UIManager::islandMarketSlotUnlockedUI>},
    {"default_island_key_list", "islandKeyListUI", kTradeIslandsAnd,
     &CarryFeature<IslandKeyListUIBehaviour, &UIManager::islandKeyListUI>},
    {"default_island_list", "islandListUI", kTradeIslandsAnd,
     &CarryFeature<IslandListUIBehaviour, &UIManager::islandListUI>},
    {"default_island_treasure_collection", "islandTreasureCollectionUI", kTradeIslandsAnd,
     &CarryFeature<IslandTreasureCollectionUIBehaviour, &UIManager::islandTreasureCollectionUI>},
    {"default_island_treasure_collection_reward", "islandTreasureCollectionRewardUI", kTradeIslandsAnd,
     &CarryFeature<IslandTreasureCollectionRewardUIBehaviour, &UIManager::islandTreasureCollectionRewardUI>},
    {"default_visiting_island", "visitingIslandUI", kTradeIslandsAnd,
     &AddFeature<MessageDialogUIBehaviour, &UIManager::visitingIslandUI>},
    {"default_social", "socialUI", kSocialAndVisiting, &CarryFeature<SocialUIBehaviour, &UIManager::socialUI>},
    {"default_parcel_open", "parcelOpenUI", kSocialAndVisiting,
     &CarryFeature<ParcelOpenUIBehaviour, &UIManager::parcelOpenUI>},
    {"default_parcel_receive", "parcelReceiveUI", kSocialAndVisiting,
     &CarryFeature<ParcelReceiveUIBehaviour, &UIManager::parcelReceiveUI>},
    {"default_visiting", "visitingUI", kSocialAndVisiting,
     &AddFeature<MessageDialogUIBehaviour, &UIManager::visitingUI>},
    {"default_choose_avatar", "chooseAvatarUI", kSocialAndVisiting,
     &CarryFeature<ChooseAvatarUIBehaviour, &UIManager::chooseAvatarUI>},
    {"default_coop_unlocked", "coopUnlockedUIBehaviour", kCoopTeamAnd,
     &AddFeature<CoopUnlockedUIBehaviour, &UIManager::coopUnlockedUIBehaviour>},
    {"default_coop_chat", "coopChatUIBehaviour", kCoopTeamAnd,
     &AddFeature<CoopChatUIBehaviour, &UIManager::coopChatUIBehaviour>},
    {"default_coop_info", "coopInfoUI", kCoopTeamAnd, &CarryFeature<CoopInfoUIBehaviour, &UIManager::coopInfoUI>},
    {"default_coop_info_neighbor", "coopInfoNeighborUI", kCoopTeamAnd,
     &CarryFeature<CoopInfoNeighborUIBehavior, &UIManager::coopInfoNeighborUI>},
    {"default_coop_user_actions_popup", "coopUserActionsPopupUI", kCoopTeamAnd,
     &AddFeature<CoopUserActionsPopupUIBehaviour, &UIManager::coopUserActionsPopupUI>},
    // Asked over the co-op window it comes from, so it waits for no window to close.
    {"note_coop_user_action_confirm", "coopUserActionConfirmUI", kCoopTeamAnd,
     &AddFeature<CoopUserActionConfirmUI, &UIManager::coopUserActionConfirmUI>},
    {"default_coop_event", "coopEventUI", kCoopEvent, &CarryFeature<CoopEventUIBehaviour, &UIManager::coopEventUI>},
    {"default_coop_event_user_ranking", "coopEventUserRankingUI", kCoopEvent,
     &CarryFeature<CoopEventUserRankingUIBehaviour, &UIManager::coopEventUserRankingUI>},
    {"default_coop_change_league", "coopChangeLeagueUI", kCoopEvent,
     &CarryFeature<CoopChangeLeagueUIBehaviour, &UIManager::coopChangeLeagueUI>},
    {"default_coop_event_result", "coopEventResultWindowUI", kCoopEvent,
     &CarryFeature<CoopEventResultWindowUI, &UIManager::coopEventResultWindowUI>},
    {"default_coop_event_task_complete", "coopEventTaskCompleteUI", kCoopEvent,
     &CarryFeature<CoopEventTaskCompleteUIBehaviour, &UIManager::coopEventTaskCompleteUI>},
    {"default_coop_event_required_level", "coopEventRequiredLevelUI", kCoopEvent,
     &AddDialogOverWindows<MessageDialogUIBehaviour, &UIManager::coopEventRequiredLevelUI>},
    {"default_balloon_seller_task_event", "balloonSellerTaskEventUI", kEventCompetitions,
     &AddEventWindowShell<BalloonSellerTaskEventUIBehaviour, &UIManager::balloonSellerTaskEventUI>},
    {"default_postman_competition", "postmanCompetitionUI", kEventCompetitions,
     &AddEventWindowShell<PostmanCompetitionUIBehaviour, &UIManager::postmanCompetitionUI>},
    {"default_balloon_seller_competition", "balloonSellerCompetitionUI", kEventCompetitions,
     &AddEventWindowShell<BalloonSellerCompetitionUIBehaviour, &UIManager::balloonSellerCompetitionUI>},
    {"default_competition_event_finish", "competitionEventFinishUI", kEventCompetitions,
     // Its feature lays out its body when the window first initialises.
     &CarryFeature<CompetitionEventFinishUIBehaviour, &UIManager::competitionEventFinishUI>},
    {"default_event_finish", "eventFinishUI", kEventCompetitions,
     // Its feature lays out its body when the window first initialises.
     &CarryFeature<EventFinishUIBehaviour, &UIManager::eventFinishUI>},
    {"default_season_event_type1", "seasonEventType1UI", kSeasonEvents,
     &CarryFeature<SeasonEventType1UIBehaviour, &UIManager::seasonEventType1UI>},
    {"default_season_event_type2", "seasonEventType2UI", kSeasonEvents,
     &CarryFeature<SeasonEventType2UIBehaviour, &UIManager::seasonEventType2UI>},
    {"default_season_event_quest", "seasonEventQuestUI", kSeasonEvents,
     &CarryFeature<SeasonEventQuestUIBehaviour, &UIManager::seasonEventQuestUI>},
    {"default_season_event_finish_success", "seasonEventFinishSuccessUI", kSeasonEvents,
     &CarryFeature<SeasonEventFinishSuccessUIBehaviour, &UIManager::seasonEventFinishSuccessUI>},
    {"default_season_event_finish_failed", "seasonEventFinishFailedUI", kSeasonEvents,
     &CarryFeature<SeasonEventFinishFailedUIBehaviour, &UIManager::seasonEventFinishFailedUI>},
    {"default_holiday_gift", "holidayGiftUI", kSeasonEvents,
     &CarryFeature<HolidayGiftUIBehaviour, &UIManager::holidayGiftUI>},
    {"default_fortune_wheel", "fortuneWheelUI", kOuterMap,
     &CarryFeature<FortuneWheelUIBehaviour, &UIManager::fortuneWheelUI>},
    {"default_storybook_list", "storybookListUI", kOuterMap,
     &CarryFeature<StorybookListUIBehaviour, &UIManager::storybookListUI>},
    {"default_storybook_quest", "storybookQuestUI", kOuterMap,
     &CarryFeature<StorybookQuestUIBehaviour, &UIManager::storybookQuestUI>},
    {"default_storybook_complete", "storybookCompleteUI", kOuterMap,
     &CarryFeature<StorybookCompleteUIBehaviour, &UIManager::storybookCompleteUI>},
    {"default_storybook_time_is_over", "storybookTimeIsOverUI", kOuterMap,
     &CarryFeature<StorybookTimeIsOverUIBehaviour, &UIManager::storybookTimeIsOverUI>},
    // The storybook's intro (the unlock-info record names this window) and a
    // storybook building's before-and-after share the window.
    {"default_storybook_unlockinfo", "storybookUnlockinfo", kOuterMap, &CarryStorybookUnlock},
    {"default_captains_club", "captainsClubUI", kOuterMap,
     &CarryFeature<CaptainsClubUIBehaviour, &UIManager::captainsClubUI>},
    {"default_fishing", "fishingUI", kOuterMap, &CarryFeature<FishingUIBehaviour, &UIManager::fishingUI>},
    {"default_fish_info", "fishInfoUI", kOuterMap, &CarryFeature<FishInfoUIBehaviour, &UIManager::fishInfoUI>},
    {"default_unlock_fishing_spot", "unlockFishingSpotUI", kOuterMap,
     &CarryFeature<UnlockFishingSpotUIBehaviour, &UIManager::unlockFishingSpotUI>},
    {"default_sanctuary_orders", "sanctuaryOrdersUI", kSanctuary,
     &CarryFeature<SanctuaryOrdersUIBehaviour, &UIManager::sanctuaryOrdersUI>},
    {"default_sanctuary_orders_short", "sanctuaryOrdersShortUI", kSanctuary,
     &CarryFeature<SanctuaryOrdersShortUIBehaviour, &UIManager::sanctuaryOrdersShortUI>},
    {"default_sanctuary_animal_orders", "sanctuaryAnimalOrdersUI", kSanctuary,
     &CarryFeature<SanctuaryAnimalOrdersUIBehaviour, &UIManager::sanctuaryAnimalOrdersUI>},
    {"default_sanctuary_collection", "sanctuaryCollectionUI", kSanctuary,
     &CarryFeature<SanctuaryCollectionUIBehaviour, &UIManager::sanctuaryCollectionUI>},
    {"default_visiting_sanctuary", "visitingSanctuaryUI", kSanctuary, &AddSanctuaryTravel},
    {"default_bank", "bankUI", kBankOffersAnd, &AddFeature<BankUIBehaviour, &UIManager::bankUI>},
    {"default_buy_resources", "buyResourcesUI", kBankOffersAnd,
     &AddFeature<BuyResourcesUIBehaviour, &UIManager::buyResourcesUI>},
    {"default_buy_tokens", "buyTokensUI", kBankOffersAnd,
     &AddFeature<BuyTokensUIBehaviour, &UIManager::buyTokensUI>},
    {"default_buy_resources_range", "buyResourcesRangeUI", kBankOffersAnd,
     &AddFeature<BuyResourcesRangeUIBehaviour, &UIManager::buyResourcesRangeUI>},
    {"default_buy_consumables", "buyConsumablesUI", kBankOffersAnd,
     &AddFeature<BuyConsumablesUIBehaviour, &UIManager::buyConsumablesUI>},
    {"default_delayed_payment_complete", "delayedPaymentCompleteUI", kBankOffersAnd,
     &AddFeature<DelayedPaymentCompleteUIBehaviour, &UIManager::delayedPaymentCompleteUI>},
    {"default_offer_pack_with_timer", "offerPackWithTimerUI", kBankOffersAnd,
     &CarryFeature<OfferPackWithTimerUIBehaviour, &UIManager::offerPackWithTimerUI>},
    {"default_offer_with_timer", "offerWithTimerUI", kBankOffersAnd,
     &CarryFeature<OfferWithTimerUIBehaviour, &UIManager::offerWithTimerUI>},
    {"default_offer_random", "offerRandomUI", kBankOffersAnd,
     &CarryFeature<OfferRandomUIBehaviour, &UIManager::offerRandomUI>},
    {"default_travel_adventure", "travelAdventureUI", kAdventureTravelAnd,
     &CarryFeature<TravelAdventureUIBehaviour, &UIManager::travelAdventureUI>},
    {"default_pick_adventure", "pickAdventureUI", kAdventureTravelAnd,
     &CarryFeature<PickAdventureUIBehaviour, &UIManager::pickAdventureUI>},
    {"default_repair_adventure", "repairAdventureUI", kAdventureTravelAnd,
     &BindWindow<&UIManager::repairAdventureUI>},
    {"default_repair_details_adventure", "repairDetailsAdventureUI", kAdventureTravelAnd,
     &BindWindow<&UIManager::repairDetailsAdventureUI>},
    {"default_adventure_event_announce", "adventureEventAnnounceUI", kAdventureTravelAnd,
     &BindWindow<&UIManager::adventureEventAnnounceUI>},
    {"default_adventure_event_complete", "adventureEventCompleteUI", kAdventureTravelAnd,
     &BindWindow<&UIManager::adventureEventCompleteUI>},
    {"default_adventure_collections", "adventureCollectionsUI", kAdventureCompetitionAnd,
     &BindWindow<&UIManager::adventureCollectionsUI>},
    {"default_adventure_competition_event", "adventureCompetitionEventUI", kAdventureCompetitionAnd,
     &BindWindow<&UIManager::adventureCompetitionEventUI>},
    {"default_adventure_competition_finish", "adventureCompetitionFinishWindowUI", kAdventureCompetitionAnd,
     &BindWindow<&UIManager::adventureCompetitionFinishWindowUI>},
    {"default_competition_finish_rewards", "competitionFinishRewardsWindowUI", kAdventureCompetitionAnd,
     &BindWindow<&UIManager::competitionFinishRewardsWindowUI>},
    {"default_settings", "settingsUI", kSettingsAndPlatform, &BindWindow<&UIManager::settingsUI>},
    {"default_advanced_settings", "advancedSettingsUIBehaviour", kSettingsAndPlatform,
     &BindWindow<&UIManager::advancedSettingsUIBehaviour>},
    {"default_about_the_game", "aboutTheGameUIBehaviour", kSettingsAndPlatform,
     &CarryFeature<AboutTheGameUIBehaviour, &UIManager::aboutTheGameUIBehaviour>},
    {"default_farm_name", "farmNameUIBehaviour", kSettingsAndPlatform,
     &CarryFeature<FarmNameUIBehaviour, &UIManager::farmNameUIBehaviour>},
    {"default_language_settings", "languageSettingsUIBehaviour", kSettingsAndPlatform,
     &BindWindow<&UIManager::languageSettingsUIBehaviour>},
    {"default_select_save", "selectSaveUI", kSettingsAndPlatform, &BindWindow<&UIManager::selectSaveUI>},
    {"default_logout_sign_ins", "logoutGPGSandFBUI", kSettingsAndPlatform,
     &BindWindow<&UIManager::logoutGPGSandFBUI>},
    {"default_thank_for_rate", "thankForRateUI", kSettingsAndPlatform,
     &CarryFeature<ThanksForRateUIBehaviour, &UIManager::thankForRateUI>},
    {"default_rate_the_game", "rateTheGameUI", kSettingsAndPlatform,
     &CarryFeature<RateTheGameUIBehaviour, &UIManager::rateTheGameUI>},
    {"default_news", "newsWindowUI", kSettingsAndPlatform, &BindWindow<&UIManager::newsWindowUI>},
};

// Makes a rectangle cover its parent exactly. With the anchors on opposite corners the size is
// counted relative to the parent, so 0 means the parent's own size: a parent of 1920 by 1080 gives
// 1920 by 1080, and the rectangle follows later changes of the parent.
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchorMin(engine::Vector2{0.0f, 0.0f});
    rect.SetAnchorMax(engine::Vector2{1.0f, 1.0f});
    rect.SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    rect.SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
}

// The text goes in as it stands, without escaping, so it must hold no quote, backslash or line
// break. The names written here come from constants, literals and table rows.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Writes one object of the interface tree as JSON. Node("Icon", false, {"RectTransform", "Image"})
// gives {"name":"Icon","active":false,"components":["RectTransform","Image"]}. The children text
// is a ready list of nodes; it is put in brackets here, while the caller sees to the commas
// between the nodes.
std::string Node(std::string_view name, bool active, std::initializer_list<std::string_view> components,
                 std::string_view feature = {}, const std::string& children = {}) {
    std::string json =
        "{\"name\":" + Quoted(name) + ",\"active\":" + (active ? "true" : "false") + ",\"components\":[";
    bool first = true;
    for (std::string_view component : components) {
        json += (first ? "" : ",") + Quoted(component);
        first = false;
    }
    // The feature is one more component at the end of the list. Its comma is written without a
    // check, so a node with a feature needs at least one component before it.
    if (!feature.empty()) {
        json += "," + Quoted(feature);
    }
    json += "]";
    // A leaf has no children key at all rather than an empty list.
    if (!children.empty()) {
        json += ",\"children\":[" + children + "]";
    }
    return json + "}";
}

// The HUD's four toast slots: an icon, a downloaded picture and a line of text each.
std::string HudNotificationSlots() {
    // The slots are named HudNotification0, HudNotification1 and so on, and start inactive. Within
    // a slot the text is active while the icon and the picture are not, so a slot switched on
    // shows its text alone unless one of those is switched on too.
    std::string slots;
    for (int i = 0; i < UIWindowTable::HudNotificationSlotCount; ++i) {
        slots += (i == 0 ? "" : ",") +
                 Node("HudNotification" + std::to_string(i), false, {"RectTransform", "BaseUIBehaviour"},
                      "HudNotificationUIBehaviour",
                      Node("Icon", false, {"RectTransform", "Image"}) + "," +
                          Node("Picture", false, {"RectTransform", "RawImage"}) + "," +
                          Node("Text", true, {"RectTransform", "Text", "Outline"}));
    }
    return slots;
}

// Gives each window the same four parts. Later siblings draw over earlier ones: the dark curtain
// lies at the back, the tap blocker over it, then the body that the feature fills, and the back
// button on top. Author looks the parts up by the same constants, so template and binding agree on
// the names.
std::string WindowNode(const UIWindowTable::Row& row) {
    const std::string parts = Node(UIWindowTable::kWindowCurtain, true, {"RectTransform", "Image"}) + "," +
                              Node(UIWindowTable::kWindowBackCurtain, true, {"RectTransform", "RaycastBlockerUIBehaviour"}) +
                              "," + Node(UIWindowTable::kWindowBody, true, {"RectTransform"}) + "," +
                              Node(UIWindowTable::kWindowBackButton, true, {"RectTransform", "Image", "Button"});
    // The row's name becomes the object's name, which the window queue compares with the name in a
    // request. The window starts inactive.
    const std::string window = Node(row.name, false, {"RectTransform", "BaseUIBehaviour"}, row.feature, parts);
    if (row.holder.empty()) {
        return window;
    }
    // The background comes before the window and so lies behind it. Holder and window both start
    // inactive, so both have to be switched on before the window can be seen.
    return Node(row.holder, false, {"RectTransform"}, {},
                Node(UIWindowTable::kHolderBackground, true, {"RectTransform", "Image"}) + "," + window);
}

// What every window of the built-in interface is authored with: it scales in
// from the middle while it fades in over its dark curtain, and out again.
void Author(BaseUIBehaviour& window, bool hidesHud, std::vector<engine::Subscription>& subscriptions) {
    engine::GameObject& object = window.gameObject();
    // The objects looked up here are written with a RectTransform in the template, which these
    // dereferences rely on.
    Stretch(*engine::RectTransform::Of(object));
    // Both curves run over a time from 0 to 1. One goes from 0 to 1, the other from 0.8 to 1:
    // halfway they stand at 0.5 and 0.9. The Center side also matters to the window queue, which
    // sets the curtain's alpha to 0 ahead of such a window unless MainManager::block_curtain_hide
    // is set.
    window.showEffect = BaseUIBehaviour::Effect{true, BaseUIBehaviour::Effect::Side::Center, 0.25f,
                                                engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
                                                engine::AnimationCurve::Linear(0.0f, 0.8f, 1.0f, 1.0f)};
    // The show curves run backwards, 1 to 0 and 1 to 0.8, so the window leaves at the values it
    // came in with.
    window.hideEffect = BaseUIBehaviour::Effect{true, BaseUIBehaviour::Effect::Side::Center, 0.2f,
                                                engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f),
                                                engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.8f)};
    // With Ignore the window queue leaves the HUD's buttons as they are when it reserves the
    // window; with DefaultWindow it asks the HUD to update them by this type.
    window.hudButtonsHideType =
        hidesHud ? HudUIBehaviour::ButtonsHideType::DefaultWindow : HudUIBehaviour::ButtonsHideType::Ignore;
    if (engine::GameObject* curtain = object.FindChild(UIWindowTable::kWindowCurtain)) {
        Stretch(*engine::RectTransform::Of(*curtain));
        if (engine::Image* image = curtain->GetComponent<engine::Image>()) {
            image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
            // The curtain only darkens. Taps are left to the back curtain, which carries the
            // raycast blocker and comes right after it in the window.
            image->SetRaycastTarget(false);
            // Starts off; the window queue switches it on through curtainImage when it reserves
            // the window, before the frames it waits. Only the image is off, while its object
            // stays active.
            image->SetEnabled(false);
            window.curtainImage = image;
        }
    }
    if (engine::GameObject* back = object.FindChild(UIWindowTable::kWindowBackCurtain)) {
        Stretch(*engine::RectTransform::Of(*back));
        window.backCurtain = back->GetComponent<RaycastBlockerUIBehaviour>();
    }
    if (engine::GameObject* body = object.FindChild(UIWindowTable::kWindowBody)) {
        // The body fills the window, so a feature can place its parts relative to the whole
        // window.
        Stretch(*engine::RectTransform::Of(*body));
    }
    if (engine::GameObject* button = object.FindChild(UIWindowTable::kWindowBackButton)) {
        engine::RectTransform& rect = *engine::RectTransform::Of(*button);
        // Both anchors sit on the top right corner, so the size is absolute and the position is
        // counted from there. With a centred pivot the 96-unit button has its centre 64 units in
        // from the two edges, which leaves a margin of 64 - 48 = 16.
        rect.SetAnchorMin(engine::Vector2{1.0f, 1.0f});
        rect.SetAnchorMax(engine::Vector2{1.0f, 1.0f});
        rect.SetSizeDelta(engine::Vector2{96.0f, 96.0f});
        rect.SetAnchoredPosition(engine::Vector2{-64.0f, -64.0f});
        if (engine::Button* control = button->GetComponent<engine::Button>()) {
            window.backButton = control;
            // A reference rather than a pointer: the handler goes into the caller's list and may
            // outlast the window, in which case Get answers null and the press does nothing.
            const engine::Ref<BaseUIBehaviour> closes(&window);
            subscriptions.push_back(control->onClick().Subscribe([closes]() {
                if (BaseUIBehaviour* w = closes.Get()) {
                    w->Hide();
                }
            }));
        }
    }
}

// The tooltip: a dark panel that grows with its texts, the title over the
// description, neither of them catching the pointer (the tooltip must not take
// the press that opened it away from the item).
void BindHint(UIManager& registry, engine::GameObject& object) {
    HintUIBehaviour* hint = object.GetComponent<HintUIBehaviour>();
    // Without the component nothing is laid out and registry.hintUI keeps its value.
    if (hint == nullptr) {
        return;
    }
    engine::RectTransform& rect = *engine::RectTransform::Of(object);
    // Both anchors sit on the bottom left corner of the canvas, so the size below is absolute and
    // a position set later is counted from that corner.
    rect.SetAnchorMin(engine::Vector2{0.0f, 0.0f});
    rect.SetAnchorMax(engine::Vector2{0.0f, 0.0f});
    // The 120 is a starting height, which the vertical fit set below replaces; the width of 420 is
    // not fitted to the texts.
    rect.SetSizeDelta(engine::Vector2{420.0f, 120.0f});
    hint->rectTransform = &rect;
    if (engine::Image* panel = object.GetComponent<engine::Image>()) {
        panel->SetColor(engine::Color{0.1f, 0.08f, 0.05f, 0.9f});
        panel->SetRaycastTarget(false);
    }
    if (auto* column = object.GetComponent<engine::VerticalLayoutGroup>()) {
        // The sides take 20 + 20, which leaves 420 - 40 = 380 units for the lines. Top, bottom and
        // the gap between title and description take 14 + 14 + 6 = 34, to which the height of the
        // texts is added.
        column->SetPadding(engine::RectOffset{20, 20, 14, 14});
        column->SetSpacing(6.0f);
        // The column sizes its texts, which are given no size of their own here; the fitter then
        // takes the height that the column asks for.
        column->SetChildControlWidth(true);
        column->SetChildControlHeight(true);
    }
    if (auto* fitter = object.GetComponent<engine::ContentSizeFitter>()) {
        fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    // Emptied first, so that a second binding does not list the texts twice. The loop adds the
    // title before the description; a line that is not found is skipped and takes no place in the
    // list.
    hint->textUIs.clear();
    for (const auto& [name, size] : {std::pair{UIWindowTable::kHintTitle, 34}, std::pair{UIWindowTable::kHintDescription, 28}}) {
        engine::GameObject* line = object.FindChild(name);
        engine::Text* text = line != nullptr ? line->GetComponent<engine::Text>() : nullptr;
        if (text == nullptr) {
            continue;
        }
        text->SetFontSize(size);
        text->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        text->SetRaycastTarget(false);
        hint->textUIs.emplace_back(text);
    }
    // Set last, once the panel and its texts are ready.
    registry.hintUI = hint;
}

}  // namespace

// The rows in table order, which is also the order in which the windows are written to the
// template and bound. A row holds the window's object name, the registry field's name, its
// subsystem and its bind function, then optionally a component to write into the template and a
// holder object to wrap the window in. The span points at the static table, so it stays valid for
// the whole run.
std::span<const UIWindowTable::Row> UIWindowTable::Rows() {
    return kRows;
}

// Returns the whole farm interface as one JSON text; no objects are made here. The order of the
// nodes is the order of drawing, so moving a node changes what covers what. Objects written as
// inactive stay hidden until something switches them on.
std::string UIWindowTable::FarmInterfaceTemplate() {
    // Written apart because it goes inside the HUD, between the move arrow and the HUD's own
    // elements. The cancel button is active and so appears with the panel, while the raycast
    // blocker has to be switched on by itself.
    const std::string toolsPanel =
        Node(kToolsPanel, false, {"RectTransform", "ToolsUIBehaviour"}, {},
             Node(kToolsCancelButton, true, {"RectTransform", "Image", "Button"}) + "," +
                 Node(kToolsRaycastBlocker, false, {"RectTransform", "RaycastBlockerUIBehaviour"}));
    // The HUD's counters, buttons and layers come after its panels, so they draw over them.
    std::string children = Node(kHud, true, {"RectTransform", "HudUIBehaviour"}, {},
                                Node(kMoveObjectArrow, false, {"RectTransform", "MoveArrowAnimationUIBehaviour"}) +
                                    "," + toolsPanel + "," + std::string(HudLayoutTemplate::ElementNodes())) +
                           "," + Node(kSafeAreaBlockPanelLeft, false, {"RectTransform", "RaycastBlockerUIBehaviour"}) +
                           "," + Node(kSafeAreaBlockPanelRight, false, {"RectTransform", "RaycastBlockerUIBehaviour"}) +
                           "," +
                           Node(kHudNotifications, true, {"RectTransform", "HudNotificationManager"}, {},
                                HudNotificationSlots()) + "," +
                           Node(kCurtainBottom, true, {"RectTransform", "Image"});
    // The windows come after the HUD, the notifications and the bottom curtain, and so cover them
    // when they are open. Among the windows a later row draws over an earlier one, unless a bind
    // function has given a window its own canvas or moved it.
    for (const Row& row : kRows) {
        children += "," + WindowNode(row);
    }
    // These come after the windows and so cover them, in this order from the back: the top, slide
    // and visit curtains, the error window, the tooltip and the debug curtain. The top, slide and
    // debug curtains are active objects whose images BindInterface switches off; the visit curtain
    // is itself inactive.
    children += "," + Node(kCurtainTop, true, {"RectTransform", "Image"}) + "," +
                Node(kCurtainSlide, true, {"RectTransform", "Image"}) + "," +
                Node(kCurtainVisit, false, {"RectTransform", "Image", "BaseUIBehaviour"}) + "," +
                Node(kErrorWindow, false, {"RectTransform"}) + "," +
                Node(kHint, false, {"RectTransform", "Image", "VerticalLayoutGroup", "ContentSizeFitter", "HintUIBehaviour"},
                     {},
                     Node(kHintTitle, true, {"RectTransform", "Text"}) + "," +
                         Node(kHintDescription, true, {"RectTransform", "Text"})) +
                "," +
                Node(kCurtainDebug, true, {"RectTransform", "Image"}) + "," + Node(kEventSystem, true, {"EventSystem"});
    return Node(kCanvas, true, {"RectTransform", "Canvas"}, {}, children);
}

// Connects a built interface tree to the registry. The tree must carry the names that
// FarmInterfaceTemplate writes; a part that is not found is skipped and its registry field is not
// touched. The back buttons' handlers are appended to subscriptions, which belongs to the caller.
void UIWindowTable::BindInterface(UIManager& registry, engine::GameObject& canvasRoot,
                                  std::vector<engine::Subscription>& subscriptions) {
    if (engine::Canvas* canvas = canvasRoot.GetComponent<engine::Canvas>()) {
        canvas->SetReferenceResolution(engine::Vector2{1920.0f, BuiltInLook::kCanvasReferenceHeight}, 1.0f);
        registry.canvas = canvas;
        registry.canvasRectTransform = &canvas->rectTransform();
    }
    // Looks a part up from the canvas; objects inside the HUD, a window or a holder are looked up
    // from that object instead.
    const auto part = [&canvasRoot](std::string_view name) { return canvasRoot.FindChild(name); };
    // The HUD comes before the rows because they need it: the tutorial window's bind function
    // stores the tutorial in hudUI.
    if (engine::GameObject* hud = part(kHud)) {
        Stretch(*engine::RectTransform::Of(*hud));
        registry.hudUI = hud->GetComponent<HudUIBehaviour>();
        if (engine::GameObject* arrow = hud->FindChild(kMoveObjectArrow); arrow != nullptr && registry.hudUI) {
            registry.hudUI->MoveobjectArrowAnimation = arrow->GetComponent<MoveArrowAnimationUIBehaviour>();
        }
        // The tutorial pointer lives on the HUD, in a layer over the windows.
        if (registry.hudUI && !registry.hudUI->tutorialArrowUI) {
            // Built in code and not in the template, and only when the HUD has none: a pointer
            // that is already there is kept.
            registry.hudUI->tutorialArrowUI = TutorialArrowUIBehaviour::Build(*hud);
        }
        engine::GameObject* tools = hud->FindChild(kToolsPanel);
        // A missing tools object gives a null panel, so a HUD without the tools panel skips this
        // whole block.
        if (ToolsUIBehaviour* panel = tools != nullptr ? tools->GetComponent<ToolsUIBehaviour>() : nullptr;
            panel != nullptr && registry.hudUI) {
            registry.hudUI->toolsUIBehaviour = panel;
            // At the bottom of the screen until the panel follows its object.
            engine::RectTransform& rect = *engine::RectTransform::Of(*tools);
            // With anchors and pivot at the middle of the bottom edge, the 96 by 96 panel stands
            // centred, its lower edge 16 units above the bottom of the HUD.
            rect.SetAnchorMin(engine::Vector2{0.5f, 0.0f});
            rect.SetAnchorMax(engine::Vector2{0.5f, 0.0f});
            rect.SetPivot(engine::Vector2{0.5f, 0.0f});
            rect.SetSizeDelta(engine::Vector2{96.0f, 96.0f});
            rect.SetAnchoredPosition(engine::Vector2{0.0f, 16.0f});
            if (engine::GameObject* cancel = tools->FindChild(kToolsCancelButton)) {
                // The button fills the panel, so it follows the panel's size.
                Stretch(*engine::RectTransform::Of(*cancel));
                panel->cancelButton = cancel->GetComponent<engine::Button>();
            }
            if (engine::GameObject* blocker = tools->FindChild(kToolsRaycastBlocker)) {
                panel->raycastBlockerUIBehaviour = blocker->GetComponent<RaycastBlockerUIBehaviour>();
            }
        }
    }
    // A strip at each side of the screen, as wide as the cut-out beside it
    // once the cut-out adjustment sizes them.
    for (const auto& [name, field, side] :
         {std::tuple{kSafeAreaBlockPanelLeft, &UIManager::safeAreaBlockPanelLeft, 0.0f},
          std::tuple{kSafeAreaBlockPanelRight, &UIManager::safeAreaBlockPanelRight, 1.0f}}) {
        if (engine::GameObject* panel = part(name)) {
            engine::RectTransform& rect = *engine::RectTransform::Of(*panel);
            // side is 0 for the left strip and 1 for the right, and serves as anchor and pivot
            // alike. The strip spans the full height and starts with no width. Because the pivot
            // lies on the screen's edge, it grows inwards: at a width of 80 the left strip covers
            // 0 to 80 and the right one, on a canvas 1920 wide, 1840 to 1920.
            rect.SetAnchorMin(engine::Vector2{side, 0.0f});
            rect.SetAnchorMax(engine::Vector2{side, 1.0f});
            rect.SetPivot(engine::Vector2{side, 0.5f});
            rect.SetSizeDelta(engine::Vector2{0.0f, 0.0f});
            rect.SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
            // field is a pointer to a member of the registry, so one loop body fills the left and
            // the right field alike.
            registry.*field = &rect;
        }
    }
    if (engine::GameObject* notifications = part(kHudNotifications)) {
        // The toast slots written by HudNotificationSlots are children of this object; here only
        // their manager is handed to the registry.
        registry.hudNotificationManager = notifications->GetComponent<HudNotificationManager>();
    }
    // The tutorial switches the screen curtains on when it darkens the screen.
    const std::array<std::pair<std::string_view, engine::Ref<engine::Image> UIManager::*>, 4> curtains = {{
        {kCurtainBottom, &UIManager::curtainBottom},
        {kCurtainTop, &UIManager::curtainTop},
        {kCurtainSlide, &UIManager::curtainSlide},
        {kCurtainDebug, &UIManager::curtainDebug},
    }};
    // The four curtains share one look and differ in their place in the tree. Black at an opacity
    // of 0.6 lets 40 percent of what lies behind show through.
    for (const auto& [name, field] : curtains) {
        if (engine::GameObject* curtain = part(name)) {
            Stretch(*engine::RectTransform::Of(*curtain));
            if (engine::Image* image = curtain->GetComponent<engine::Image>()) {
                image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
                // Only the image is switched off and the object stays active, so enabling the
                // image is enough to show the curtain.
                image->SetEnabled(false);
                registry.*field = image;
            }
        }
    }
    if (engine::GameObject* visit = part(kCurtainVisit)) {
        Stretch(*engine::RectTransform::Of(*visit));
        // It hides the camera's jump between the farm and an island; the
        // travel's own window takes the taps meanwhile.
        if (engine::Image* image = visit->GetComponent<engine::Image>()) {
            // Opaque (alpha 1), unlike the curtains above, so nothing behind it shows through.
            image->SetColor(engine::Color{0.04f, 0.1f, 0.16f, 1.0f});
            image->SetRaycastTarget(false);
        }
        // The template gives this curtain a window component of its own, yet it has no row in the
        // table: Author does not run on it, so it gets no effects, curtain image or back button
        // here.
        registry.curtainVisit = visit->GetComponent<BaseUIBehaviour>();
    }
    if (engine::GameObject* events = part(kEventSystem)) {
        registry.eventSystem = events->GetComponent<engine::EventSystem>();
    }
    if (engine::GameObject* error = part(kErrorWindow)) {
        Stretch(*engine::RectTransform::Of(*error));
        // The registry keeps the object itself, not a component: the template writes it with a
        // RectTransform and no children, so its content has to be added by other code.
        registry.errorUI = error;
    }
    if (engine::GameObject* hint = part(kHint)) {
        BindHint(registry, *hint);
    }
    // One const material shared through the registry and made anew by each call; whoever still
    // holds an earlier one keeps that one alive.
    registry.grayscaleMaterial = std::make_shared<const engine::Material>(std::string(kGrayscaleMaterial));
    for (const Row& row : kRows) {
        // A window with a holder is looked up inside the holder, as WindowNode wrapped it, and not
        // from the canvas. If the holder is missing, the search falls back to the canvas, and the
        // row is skipped when nothing is found there.
        engine::GameObject* holder = row.holder.empty() ? nullptr : part(row.holder);
        engine::GameObject* object = holder != nullptr ? holder->FindChild(row.name) : part(row.name);
        BaseUIBehaviour* window = object != nullptr ? object->GetComponent<BaseUIBehaviour>() : nullptr;
        // A row whose window is not in the tree, or has no window component, is passed over and
        // its registry field keeps its value.
        if (window == nullptr) {
            continue;
        }
        // Author comes before bind, so that the bind function finds the curtain, body and back
        // button set up, and whatever it changes on them stays. Windows whose type is the first in
        // UIManager::TYPES get the type that hides HUD buttons; the others get Ignore.
        Author(*window, UIManager::GetTypeName(row.name) == UIManager::TYPES[0], subscriptions);
        // The bind function gets the window object even when there is a holder; HoldNoInternet and
        // HoldMaintenance climb to the holder by themselves.
        row.bind(registry, *object);
    }
}
