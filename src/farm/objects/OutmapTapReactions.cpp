/*
 * Turns a tap on an outer-map building into its answer: a window, a flying text, a camera move, a
 * tutorial or a call to the building's own component. Click picks the path by whose farm is on
 * screen. On the own farm the gates run in a fixed order, first the player's level, then locked
 * prerequisites, then the building's own unlock, and FeatureReaction gets the tap once they let it
 * through. Refusals leave through Deliver, which chooses between the unlock-info window and a
 * flying text. Little is stored here, but handlers do write to shared state, such as the
 * unlock-info entries, the window data and the tap context itself.
 */
#include "src/farm/objects/OutmapTapReactions.h"

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersAwayUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/outmap/fishing/UnlockFishingSpotUIBehaviour.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using MapId = MapObjectsManager::MapId;
using Requirement = UnlockUIBehaviour::Info;
using Action = UnlockInfoUIBehaviour::Action;

using FarmObjectHelpers::kFlyingFontSize;
// ShowMessage passes the same 44 as a literal in the same argument of the dialog, so the two
// dialogs keep matching only if both are changed together.
constexpr int kRailwayDialogFontSize = 44;

// Name ids told apart here.
constexpr const char* kMarketStand = "outmap_market_stand";
constexpr const char* kShipOrders = "outmap_ship_orders";
constexpr const char* kCoopHouse = "outmap_coop_house";
constexpr const char* kSanctuaryBoat = "outmap_sanctuary_boat";
constexpr const char* kSanctuaryShip = "outmap_sanctuary_ship";
constexpr const char* kRailwayStation = "outmap_railway_station";
constexpr const char* kPirateDrake = "outmap_pirate_drake";
// Used only to exempt this id from the level refusal in ClickOwnFarm; FeatureReaction has no
// branch for it.
constexpr const char* kGlobalEvent = "outmap_global_event";
constexpr const char* kMine = "outmap_mine";
constexpr const char* kStorybook = "outmap_storybook";
// Not compared with the tapped id: it names the building whose requirement stands in when the
// pirate drake has none of its own.
constexpr const char* kPottery = "production_pottery";

// Message keys.
constexpr const char* kBlockByLevel = "MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL";
constexpr const char* kBlockUnlock = "MAP_OBJECT_FLYUP_UNLOCK";
constexpr const char* kBlockByFishermanBox = "MAP_OBJECT_OUTMAP_BLOCK_BY_FISHERMAN_BOX";
constexpr const char* kBlockByShipOrder = "MAP_OBJECT_OUTMAP_BLOCK_BY_SHIP_ORDER";
constexpr const char* kBlockRailwayStation = "MAP_OBJECT_OUTMAP_BLOCK_RAILWAY_STATION";
constexpr const char* kCoopEventWithoutCoop = "MAP_OBJECT_FLYUP_COOP_EVENT_WITHOUT_COOP";
constexpr const char* kAdventureFlagsRequire = "UNLOCK_INFO_ADVENTURE_FLAGS_REQUIRE_TEXT";
constexpr const char* kCantHelpToNotNeighbor = "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_NEIGHBOR";

// May be null, so callers test it before they reach for a window; ShowWindow does its own test.
UIManager* Windows() { return UIManager::Singleton(); }

// Shows a registered window by its object name; a window the interface does
// not have is logged, never a silent success.
void ShowWindow(const engine::Ref<BaseUIBehaviour>& window, const char* field) {
    // The window reference and the interface are both tested here, which lets delayed callbacks
    // pass a reference that may have expired in the meantime. The field text is used for the log
    // line alone.
    UIManager* ui = Windows();
    if (ui == nullptr || !window) {
        engine::Log::Warning("OutmapTapReactions: no window ", field, " to show");
        return;
    }
    ui->Show(window->gameObject().name());
}

// An empty or expired reference counts as not shown.
bool IsWindowShown(const engine::Ref<BaseUIBehaviour>& window) { return window && window->isActive(); }

int PlayerLevel() { return ProfileManager::level(); }

// A borrowed pointer, null while there is no user record. Callers treat null like a player who has
// not finished the tutorial in question.
const MainManager::UserInfo* User() { return MainManager::myUserInfo.get(); }

bool RunningTutorialIs(TutorialManager::TutorialType type) {
    // The type is compared only while a tutorial is running, so a type left over from an earlier
    // one cannot match.
    return TutorialManager::m_IsTutorial() && TutorialManager::currentTutorialType() == type;
}

std::string Text(const std::string& key) { return LocalizationManager::GetText(key); }

// A description may be missing from the texts: it is then left empty.
std::string Description(const std::string& key) { return LocalizationManager::GetText(key, true, true); }

// The component of the tapped map object or of what stands beside it under
// its root: kind components sit on the root's children.
template <typename T>
T* Feature(const MapTapContext& context) {
    // The root is searched first because it covers the siblings of the tapped object too. The
    // object's own subtree is the second choice, for a tap without a live root or with a root that
    // holds no such component. Callers must expect null.
    if (engine::GameObject* root = context.root.Get()) {
        if (T* found = root->GetComponentInChildren<T>(true)) {
            return found;
        }
    }
    if (BaseMapObjectBehaviour* base = context.mapObject.Get()) {
        return base->gameObject().GetComponentInChildren<T>(true);
    }
    return nullptr;
}

engine::GameObject* TappedObject(const MapTapContext& context) {
    // The map object wins over the collider that was hit, so a flying text starts from the
    // building and not from one of its parts. Null when both references are gone, and FlyUp then
    // shows nothing.
    if (BaseMapObjectBehaviour* base = context.mapObject.Get()) {
        return &base->gameObject();
    }
    return context.hit.Get();
}

void FlyUp(const MapTapContext& context, const std::string& message) {
    if (engine::GameObject* object = TappedObject(context)) {
        MapObjectsManager::InstateFlyingWithOffset(message, *object, kFlyingFontSize, {});
    }
}

// Named hands filling and showing to UnlockInfoUIBehaviour itself. Plain fills the window held by
// the UI manager, which lets Deliver pass on useDescription and fall back to a flying text when
// that window is absent.
enum class InfoWindow { Named, Plain };

// The message goes to the feature's unlock-info window when the feature has
// one, and flies up from the tapped object otherwise.
void Deliver(const MapTapContext& context, const std::string& message, Action action, InfoWindow form,
             bool okButtonByAction, bool useDescription) {
    // This points at the shared entry, not at a copy, so a change made to it below is still there
    // on the next tap.
    UnlockInfoUIBehaviour::Data* entry =
        context.name_id ? UnlockInfoUIBehaviour::FindData(*context.name_id) : nullptr;
    if (entry == nullptr) {
        // A flying text has no button, so the action is dropped here.
        FlyUp(context, message);
        return;
    }
    if (okButtonByAction) {
        // Must run before the action is moved away below, since a moved-from function no longer
        // tells whether there was one. With okButtonByAction false the entry keeps the flag it
        // already had.
        entry->showOkButton = static_cast<bool>(action);
    }
    if (form == InfoWindow::Named) {
        // useDescription has no effect on this path; the last argument is fixed.
        UnlockInfoUIBehaviour::SetAndShowWindow(*entry, message, std::move(action), true);
        return;
    }
    UIManager* ui = Windows();
    UnlockInfoUIBehaviour* window = ui != nullptr ? ui->unlockInfoUI.Get() : nullptr;
    if (window == nullptr) {
        // Reading the name id is valid here because an entry is found only when the id is present.
        engine::Log::Warning("OutmapTapReactions: no unlock-info window for ", *context.name_id);
        FlyUp(context, message);
        return;
    }
    window->Set(*entry, message, std::move(action), useDescription);
    ui->Show(window->gameObject().name());
}

std::string LevelMessage(int lvl) { return LocalizationManager::GetText(kBlockByLevel, lvl); }

void GlideTo(engine::GameObject& target, CameraManager::Callback callback) {
    // Without a camera manager the callback never runs, so nothing that must happen may depend on
    // it.
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->StartMove(target, std::move(callback), 0.0f, 0.0f, 1.0f, false);
    }
}

// Unlocks the target at once with what the window says was bought.
UnlockUIBehaviour::UnlockAction OnUnlock(MapId target) {
    // The id is captured by value, since the player may press the button long after the tap
    // context is gone. Both the common unlock window and the fishing-spot window use this action.
    return [target](bool bought) { MapObjectsManager::Unlock(target, false, bought); };
}

UnlockUIBehaviour* UnlockWindow() {
    UIManager* ui = Windows();
    // The UI manager holds the window under a more general type, so the component is looked up on
    // its object at each call. Null when the manager, the window or the component is missing.
    return ui != nullptr && ui->unlockUI ? ui->unlockUI->gameObject().GetComponent<UnlockUIBehaviour>() : nullptr;
}

// Fills and shows the unlock window, unless it shows already (a second tap
// does not refill it).
void ShowUnlockWindow(const Requirement& requirement, MapId target, const std::string& header,
                      const std::string& description, const std::string& button) {
    UnlockUIBehaviour* window = UnlockWindow();
    if (window == nullptr) {
        engine::Log::Warning("OutmapTapReactions: no unlock window for map id ", target);
        return;
    }
    // Refilling an open window would replace its requirement and unlock action while the player is
    // looking at it.
    if (window->isActive()) {
        return;
    }
    window->Set(requirement, OnUnlock(target), {}, header, description, button);
    // The manager needs no second test: UnlockWindow returned a window, which it can do only
    // through a live manager.
    ShowWindow(Windows()->unlockUI, "unlockUI");
}

// Does nothing on a refresh already running or when the level-up window is
// the one shown as it ends (the storages decide both).
void ShowAfterStorageRefresh(engine::Ref<BaseUIBehaviour> window, const char* field) {
    // The callback may run later, so it holds the window reference by value and ShowWindow tests
    // it again at that time. The field pointer is kept as it is, which is why callers must pass
    // string literals or other text that outlives the refresh.
    StoragesManager::UpdateData([window, field] { ShowWindow(window, field); }, false);
}

// --- on a visited farm ------------------------------------------------------------

using FarmObjectHelpers::Visiting;

// The message dialog with one text and the OK button.
void ShowMessage(const std::string& text) {
    UIManager* ui = Windows();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
    if (dialog == nullptr) {
        engine::Log::Warning("OutmapTapReactions: no message dialog for ", text);
        return;
    }
    dialog->Set({}, text, Text("NOTIFICATION_WINDOW_BUTTON_OK"), {}, {}, {}, {}, true, {}, {}, 44, false);
    ui->Show(dialog->gameObject().name());
}

void ClickVisiting(const MapTapContext& context, const std::string& name_id) {
    // Three name ids get an answer on someone else's farm: the market stand, the ship's pier and
    // the coop house. Other ids fall through the comparisons and do nothing.
    UIManager* ui = Windows();
    const std::optional<Requirement> requirement = MainManager::OutmapUnlockInfo(name_id);
    if (name_id == kMarketStand) {
        // The stand window reads its data from these static values, so they are set before it is
        // shown.
        MarketStandPlayerUIBehaviour::data(NewspaperUIBehaviour::Data::visitingData());
        MarketStandPlayerUIBehaviour::fromNewspaper(false);
        if (ui != nullptr) {
            ShowWindow(ui->marketStandPlayerUI, "marketStandPlayerUI");
        }
    }
    if (name_id == kShipOrders) {
        // Without a requirement the level is 0 and the test below lets the player through.
        const int lvl = requirement ? requirement->lvl : 0;
        if (PlayerLevel() < lvl) {
            // A configuration without the pier's info entry still refuses: as a flying text.
            Deliver(context, LevelMessage(lvl), {}, InfoWindow::Plain, false, false);
            return;
        }
        // The level refusal comes first: a visitor who is too low on a stranger's farm is told the
        // level, not that only neighbours can be helped.
        if (Visiting() == MainManager::Visiting::Player) {
            ShowMessage(Text(kCantHelpToNotNeighbor));
            return;
        }
        // While the ship is away, a tap on a neighbour's pier gives no answer.
        if (ShipBehaviour::m_HasArrived() && ui != nullptr) {
            ShowWindow(ui->shipOrdersArrivedUI, "shipOrdersArrivedUI");
        }
    }
    if (name_id == kCoopHouse) {
        if (CoopHouseBehaviour* house = Feature<CoopHouseBehaviour>(context)) {
            house->HandleClick();
        }
    }
}

// --- on the own farm ------------------------------------------------------------

// A land zone's level, read off its record when the first locked id is one.
void LevelOfFirstLockedLand(const Requirement& requirement, int& lvl) {
    // Changes lvl only when the first still locked id belongs to the land range and its record
    // carries an unlock; otherwise the caller's value stands. A first locked id of MAP_ID_GRASS +
    // 7 reads the record under key 7. The range test comes before the subtraction, so the key
    // cannot be negative. Later locked ids are not looked at.
    const std::vector<MapId> locked = MapObjectsManager::NeedUnlock(requirement.unlocks);
    if (locked.empty() || locked.front() < MapObjectsManager::MAP_ID_GRASS) {
        return;
    }
    const auto land = MainManager::lands_info.find(static_cast<int>(locked.front() - MapObjectsManager::MAP_ID_GRASS));
    if (land != MainManager::lands_info.end() && land->second.unlock) {
        lvl = land->second.unlock->lvl;
    }
}

// Tells the player which territory has to be opened for the station and offers to show it. This
// path ends the tap in every case, so the level and unlock gates of ClickOwnFarm do not apply to
// the station.
void ClickRailwayStation(const MapTapContext& context) {
    const int t = MainManager::settings ? MainManager::settings->territory_id_for_railway_station : 0;
    // Land records are keyed one below the territory id, while the zone's map id is the territory
    // id plus 300. Territory 5 reads record 4 and looks for map object 305. Missing settings give
    // territory 0 and key -1, which ends in the general text without a land title.
    const int k = t - 1;
    const auto land = MainManager::lands_info.find(k);
    if (k < 0 || land == MainManager::lands_info.end()) {
        FlyUp(context, Text(kBlockRailwayStation));
        return;
    }
    const std::string message = LocalizationManager::GetText(kBlockUnlock, land->second.title);
    BaseMapObjectBehaviour* zone =
        MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(static_cast<MapId>(t) + 300);
    UIManager* ui = Windows();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
    // Without a zone to point at or a dialog to ask in, the same message still reaches the player
    // as a flying text.
    if (zone == nullptr || dialog == nullptr) {
        FlyUp(context, message);
        return;
    }
    // The button may be pressed, and the camera may arrive, well after this function has returned.
    // The callbacks therefore hold references instead of pointers and resolve them again at each
    // stage.
    const engine::Ref<BaseMapObjectBehaviour> zoneRef(zone);
    const engine::Ref<HudUIBehaviour> hud = ui->hudUI;
    const auto show = [zoneRef, hud] {
        BaseMapObjectBehaviour* target = zoneRef.Get();
        if (target == nullptr) {
            return;
        }
        // The arrow is shown from the camera's callback, so it appears after the glide and not
        // while the map is still moving.
        GlideTo(target->gameObject(), [zoneRef, hud] {
            BaseMapObjectBehaviour* pointed = zoneRef.Get();
            HudUIBehaviour* shownHud = hud.Get();
            if (pointed == nullptr || shownHud == nullptr || !shownHud->tutorialArrowUI) {
                return;
            }
            shownHud->tutorialArrowUI->ShowMap(&pointed->gameObject(), TutorialArrowUIBehaviour::Side::Top, true,
                                               INT_MAX, TutorialArrowUIBehaviour::Pointer::Arrow, 0.0f);
        });
    };
    dialog->Set(LocalizationManager::GetTextByNameId(*context.name_id), message,
                Text("NOTIFICATION_WINDOW_BUTTON_SHOW"), {}, show, {}, {}, false, {}, {}, kRailwayDialogFontSize,
                false);
    ui->Show(dialog->gameObject().name());
}

void ClickStorybook() {
    UIManager* ui = Windows();
    const MainManager::UserInfo* user = User();
    UnlockInfoUIBehaviour::Data* entry = UnlockInfoUIBehaviour::FindData(kStorybook);
    // The introduction needs both the entry and the window. If either is missing, the tap goes on
    // to the normal storybook path instead of being lost.
    if ((user == nullptr || !user->storybook_tutorial) && entry != nullptr && ui != nullptr && ui->unlockInfoUI) {
        // Written into the shared entry. The message is left empty and the last argument of Set is
        // true, so the window relies on the entry's description, and its button opens the list.
        entry->showOkButton = true;
        entry->showLevelPanel = false;
        ui->unlockInfoUI->Set(*entry, {}, [] { StorybookListUIBehaviour::Show(true); }, true);
        ui->Show(ui->unlockInfoUI->gameObject().name());
        return;
    }
    // A story that ran out has to be reported before another window opens, so this ends the tap.
    if (OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow()) {
        OutmapStorybookBehaviour::CheckShowTimeIsOverWindow();
        return;
    }
    // A list waiting to open on a story's recipe goes first, unless it shows already.
    const bool listFree = StorybookListUIBehaviour::searchStoryName.empty() ||
                          (ui != nullptr && IsWindowShown(ui->storybookListUI));
    const std::shared_ptr<const OutmapStorybookBehaviour::StoryData> story =
        OutmapStorybookBehaviour::StoryData::currentStory();
    // An open story is active, not completed and still within its time, unless it was completed
    // without the bonus, in which case the clock no longer matters. The comparison is strict: with
    // an end time of 1000, a tap at 999 opens the quest and one at 1000 opens the list.
    const bool storyOpen = story != nullptr && story->isActive && !story->isCompleted &&
                           (story->isCompletedWithoutBonus ||
                            TimeManager::currentTime() < OutmapStorybookBehaviour::StoryData::estTime());
    if (listFree && storyOpen) {
        StorybookQuestUIBehaviour::Set();
        return;
    }
    StorybookListUIBehaviour::Show();
}

void ClickAdventureCollections(const MapTapContext& context) {
    // Three answers in order: below the level the level message, with no completed adventure a
    // hint at the adventure button, and otherwise the collections themselves.
    const int available = Adventures::AdventureMainManager::AdventureAvailableLevel();
    if (PlayerLevel() < available) {
        Deliver(context, LevelMessage(available), {}, InfoWindow::Plain, true, true);
        return;
    }
    if (Adventures::AdventureMainManager::AdventureInfo::CompletedAdventureCount() > 0) {
        // The window opens once the introduction is done or while it is running, because the
        // tutorial itself leads the player through this tap. In other cases the tap tries to start
        // it.
        const MainManager::UserInfo* user = User();
        if ((user != nullptr && user->adventure_collections_flags_tutorial) ||
            RunningTutorialIs(TutorialManager::TutorialType::AdventureCollectionsTutorial)) {
            if (UIManager* ui = Windows()) {
                ShowWindow(ui->adventureCollectionsUI, "adventureCollectionsUI");
            }
        } else {
            TutorialManager::TryStartAdventureCollectionsTutorial();
        }
        return;
    }
    // The action is not empty, so Deliver turns the entry's OK button on; the level message above
    // passes none and turns it off.
    Deliver(context, Text(kAdventureFlagsRequire), [] { TutorialManager::ShowHelp("ui_adventure_button"); },
            InfoWindow::Plain, true, true);
}

void ClickShipOrders() {
    UIManager* ui = Windows();
    if (ui == nullptr) {
        return;
    }
    const ShipBehaviour::ShipState shipState = ShipBehaviour::m_State();
    engine::Ref<BaseUIBehaviour> window;
    const char* field = "";
    // The state is read once and decides both the window and the way it is opened, so the two
    // cannot disagree if the ship moves on meanwhile. States other than away and arrived ignore
    // the tap.
    if (shipState == ShipBehaviour::ShipState::Leaved) {
        // Timers are put right before the window that shows them is opened.
        ShipOrdersAwayUIBehaviour::FixTimers();
        window = ui->shipOrdersAwayUI;
        field = "shipOrdersAwayUI";
    } else if (shipState == ShipBehaviour::ShipState::Arrived) {
        window = ui->shipOrdersArrivedUI;
        field = "shipOrdersArrivedUI";
    } else {
        return;
    }
    // The tap is dropped, not remembered, while the window is already up, the ship is moving
    // between states, or the orders are being updated or have not been loaded. The player simply
    // taps again.
    if (IsWindowShown(window) || ShipBehaviour::isOnTransition() || ShipOrdersBehaviour::IsMidUpdate() ||
        !ShipOrdersBehaviour::isDataInited()) {
        return;
    }
    if (shipState == ShipBehaviour::ShipState::Arrived) {
        // The arrived window opens after a storage refresh; the away window needs none and opens
        // at once.
        ShowAfterStorageRefresh(window, field);
    } else {
        ShowWindow(window, field);
    }
}

void ClickCoopEvent(const MapTapContext& context) {
    // A shared copy keeps the record alive for the rest of the function. Without a record, or
    // without an unlock in it, there is no level refusal.
    const std::shared_ptr<CoopEventBehaviour::Info> info = CoopEventBehaviour::m_Info;
    if (info && info->unlock && PlayerLevel() < info->unlock->lvl) {
        Deliver(context, LevelMessage(info->unlock->lvl), {}, InfoWindow::Plain, true, true);
        return;
    }
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    // The manager's own reference is preferred, and the lookup by map id serves when that one is
    // empty.
    CoopEventBehaviour* pier = manager != nullptr ? manager->coopEventBehaviour.Get() : nullptr;
    if (pier == nullptr) {
        pier = MapObjectsManager::GetMapObject<CoopEventBehaviour>(MapObjectsManager::MAP_ID_COOP_EVENT);
    }
    // The pier takes the tap only for a player in a coop whose coop house is unlocked. If one of
    // these conditions fails, or no pier is found, the player gets the message about needing a
    // coop.
    if (CoopHouseBehaviour::data->CurrentCoop() != nullptr && CoopHouseBehaviour::m_IsUnlocked() && pier != nullptr) {
        pier->HandleClick();
        return;
    }
    Deliver(context, Text(kCoopEventWithoutCoop), {}, InfoWindow::Plain, true, true);
}

// The feature's own answer (a name id without a row does nothing).
void FeatureReaction(const MapTapContext& context, const std::string& name_id) {
    UIManager* ui = Windows();
    if (ui == nullptr) {
        return;
    }
    const MainManager::UserInfo* user = User();
    if (name_id == "outmap_chef") {
        // The check runs before the choice below, so it is done whether the window or the tutorial
        // follows.
        if (ui->chefUI) {
            ui->chefUI->CheckIsInitialized();
        }
        if ((user != nullptr && user->chef_tutorial) ||
            RunningTutorialIs(TutorialManager::TutorialType::ChefTutorial)) {
            ShowAfterStorageRefresh(ui->chefUI, "chefUI");
        } else {
            TutorialManager::TryStartChefTutorial();
        }
    } else if (name_id == "outmap_balloon_seller") {
        if (auto* seller = Feature<BalloonSellerBehaviour>(context)) {
            seller->HandleClick();
        }
    } else if (name_id == "outmap_postman") {
        if (auto* postman = Feature<PostmanBehaviour>(context)) {
            postman->HandleClick();
        }
    } else if (name_id == kMarketStand) {
        // Set before the refresh begins, since the window opens from the refresh's callback.
        MarketStandLeftUIBehaviour::startUpdatingStorageData = true;
        ShowAfterStorageRefresh(ui->marketStandLeftUI, "marketStandLeftUI");
    } else if (name_id == "outmap_newspaper") {
        ShowWindow(ui->newspaperUI, "newspaperUI");
    } else if (name_id == "outmap_coop_event") {
        ClickCoopEvent(context);
    } else if (name_id == kCoopHouse) {
        if (auto* house = Feature<CoopHouseBehaviour>(context)) {
            house->HandleClick();
        }
    } else if (name_id == "outmap_truck" || name_id == "outmap_orders_board") {
        // The truck and the order board share one answer. A finished order is completed first,
        // even during a tutorial. Otherwise the board opens outside tutorials, in the balloon
        // seller's, or in the main one at the step that waits for the board; at other steps the
        // tap does nothing, so the player cannot leave the script.
        if (TruckBehaviour::canComplete()) {
            OrderBoardBehaviour::CompleteOrder(nullptr);
        } else if (!TutorialManager::m_IsTutorial() ||
                   RunningTutorialIs(TutorialManager::TutorialType::BalloonSellerTutorial) ||
                   (RunningTutorialIs(TutorialManager::TutorialType::MainTutorial) &&
                    TutorialManager::isWaitOpenOrderBoardAtMainTutorial)) {
            OrderBoardUIBehaviour::Show();
        }
    } else if (name_id == "outmap_dirigible") {
        // Same order as for the truck, but no tutorial is exempt: while one runs, the orders
        // window stays closed.
        if (DirigibleBehaviour::canComplete()) {
            DirigibleBehaviour::CompleteOrder(nullptr);
        } else if (!TutorialManager::m_IsTutorial()) {
            DirigibleOrdersUIBehaviour::Show();
        }
    } else if (name_id == "outmap_dirigible_stars") {
        ShowWindow(ui->dirigibleStarCountUI, "dirigibleStarCountUI");
    } else if (name_id == kShipOrders) {
        ClickShipOrders();
    } else if (name_id == "outmap_parcel") {
        ShowWindow(ui->parcelOpenUI, "parcelOpenUI");
    } else if (name_id == "outmap_fishing") {
        ShowWindow(ui->fishingUI, "fishingUI");
    } else if (name_id == "outmap_fortune_wheel") {
        if (auto* wheel = Feature<OutmapFortuneWheelBehaviour>(context)) {
            wheel->HandleClick();
        }
    } else if (name_id == "outmap_captains_club") {
        if (auto* club = Feature<OutmapCaptainsClubBehaviour>(context)) {
            club->HandleClick();
        }
    } else if (name_id == kStorybook) {
        ClickStorybook();
    } else if (name_id == "outmap_achievements") {
        AchievementsUIBehaviour::Show();
    } else if (name_id == "outmap_season_event_type_1") {
        if (auto* building = Feature<OutmapSeasonEventType1Behaviour>(context)) {
            building->HandleClick();
        }
    } else if (name_id == "outmap_season_event_type_2") {
        if (auto* building = Feature<OutmapSeasonEventType2Behaviour>(context)) {
            building->HandleClick();
        }
    } else if (name_id == "outmap_adventure_perk_store") {
        if (auto* store = Feature<OutmapAdventureCompetition>(context)) {
            store->HandleClick();
        }
    } else if (name_id == "outmap_adventure_competition_trophy_stand") {
        if (auto* stand = Feature<OutmapAdventureCompetitionTrophyStand>(context)) {
            stand->HandleClick();
        }
    } else if (name_id == "outmap_adventure_collections") {
        ClickAdventureCollections(context);
    } else if (name_id == "outmap_island_adventures_main") {
        ShowWindow(ui->islandListUI, "islandListUI");
    } else if (name_id == "outmap_island_adventures_island") {
        IslandContainerBehaviour::ReturnToFarm(false);
    } else if (name_id == "outmap_island_market") {
        // The market is given the current island's data before it is shown.
        IslandMarketUIBehaviour::Set(IslandContainerBehaviour::currentIslandData);
        ShowWindow(ui->islandMarketUI, "islandMarketUI");
    } else if (name_id == "outmap_island_treasure") {
        // The radial menu serves the treasure.
    } else if (name_id == kPirateDrake) {
        if (user != nullptr && user->pirate_drake_tutorial) {
            // The key list opens itself on its first tab.
            IslandKeyListUIBehaviour::Show(0);
        } else if (TutorialRoutine tutorial = TutorialManager::PirateDrakeTutorial(); tutorial) {
            // The routine is moved into the tutorial manager, which runs it from here on. An empty
            // routine fails the test above and leads to the last branch.
            TutorialManager::StartTutorial(std::move(tutorial), TutorialManager::TutorialType::NoType);
        } else {
            // No introduction to run: the tap goes on to where it would end.
            IslandKeyListUIBehaviour::Show(0);
        }
    } else if (name_id == kSanctuaryBoat) {
        // The boat is looked up by its own map id because the context's id was replaced with the
        // ship's in ClickOwnFarm. The search around the tapped object is the second choice.
        OutmapSanctuaryBoatBehaviour* boat =
            MapObjectsManager::GetMapObject<OutmapSanctuaryBoatBehaviour>(MapObjectsManager::MAP_ID_SANCTUARY_BOAT);
        if (boat == nullptr) {
            boat = Feature<OutmapSanctuaryBoatBehaviour>(context);
        }
        if (boat != nullptr) {
            boat->HandleClick();
        }
    } else if (name_id == kSanctuaryShip) {
        SanctuaryMapObjectManager::VisitSanctuary();
    }
}

// The steps depend on their order: each gate returns after its own message, so the player sees the
// first obstacle only. Writes to the context are visible to the caller.
void ClickOwnFarm(MapTapContext& context, const std::string& name_id) {
    std::optional<Requirement> requirement = MainManager::OutmapUnlockInfo(name_id);
    if (name_id == kSanctuaryBoat) {
        // The boat opens with the sanctuary ship: its requirement and its unlock.
        requirement = MainManager::OutmapUnlockInfo(kSanctuaryShip);
        // The name id stays the boat's, so messages still use the boat's info entry, while the
        // lock test and the purchase below work on the ship.
        context.map_id = MapObjectsManager::MAP_ID_SANCTUARY_SHIP;
    }
    if (name_id == kRailwayStation) {
        ClickRailwayStation(context);
        return;
    }
    // A building without a requirement asks for level 1, and the whole block of unlock gates below
    // is skipped for it.
    int lvl = requirement ? requirement->lvl : 1;
    if (name_id == kPirateDrake) {
        if (requirement) {
            // The drake's level can come from the land that blocks it. With a requirement of level
            // 10 and a first locked land that opens at 14, a player at 12 is refused with 14; once
            // no land is locked, 10 applies again.
            LevelOfFirstLockedLand(*requirement, lvl);
        } else if (const std::optional<Requirement> pottery = MainManager::OutmapUnlockInfo(kPottery)) {
            // The pottery's requirement counts only with a real level; below 1 the default of 1
            // stays.
            if (pottery->lvl >= 1) {
                lvl = pottery->lvl;
                LevelOfFirstLockedLand(*pottery, lvl);
            }
        }
    }
    // Reaching the level is enough: with a requirement of 7, level 6 is refused and level 7 goes
    // on.
    if (PlayerLevel() < lvl && name_id != kGlobalEvent) {
        Deliver(context, LevelMessage(lvl), {}, InfoWindow::Named, false, true);
        return;
    }
    // Taken after the boat's id was replaced, so from here on the boat's target is the ship.
    const MapId target = context.map_id;
    if (requirement) {
        const std::vector<MapId> locked = MapObjectsManager::NeedUnlock(requirement->unlocks);
        if (!locked.empty()) {
            // Only the first locked prerequisite is reported; the next one shows up on a later
            // tap, after this one is opened.
            const MapId first = locked.front();
            std::optional<std::string> message;
            Action action;
            if (first == MapObjectsManager::MAP_ID_FISHING) {
                message = Text(kBlockByFishermanBox);
                action = [] {
                    using Pier = BaseMapObjectBehaviour;
                    // Looked up when the button is pressed, so the action holds no pointer to the
                    // pier that could go stale.
                    if (Pier* pier = MapObjectsManager::GetMapObject<Pier>(MapObjectsManager::MAP_ID_FISHING)) {
                        GlideTo(pier->gameObject(), {});
                    }
                };
            } else if (first == MapObjectsManager::MAP_ID_SHIP_ORDERS) {
                message = Text(kBlockByShipOrder);
            } else if (name_id != kPirateDrake) {
                // A blocking id without a name still gives the message, with an empty name in it.
                const std::optional<std::string> blocking = MapObjectsManager::GetOutmapNameId(first);
                message = LocalizationManager::GetText(
                    kBlockUnlock, blocking ? LocalizationManager::GetTextByNameId(*blocking) : std::string());
            }
            // Among these messages only the fishing one has an action, so Deliver shows the OK
            // button for it and hides it for the others.
            if (message) {
                Deliver(context, *message, std::move(action), InfoWindow::Named, true, true);
                return;
            }
        }
        FishingSpotBehaviour* spot = MapObjectsManager::GetMapObject<FishingSpotBehaviour>(target);
        // The mine asks only a level of the world; unbuilt, it is still to be built.
        const bool isLocked =
            (name_id == kMine || !requirement->items.empty()) && !MapObjectsManager::IsUnlocked(target);
        // A building that costs no items never counts as locked, apart from the mine. A locked
        // market stand passes through to its own answer, while fishing spots and the mine are
        // handled further down with windows or texts of their own.
        if (isLocked && name_id != kMine && name_id != kMarketStand && spot == nullptr) {
            if (name_id == kSanctuaryBoat || name_id == kSanctuaryShip) {
                // Boat and ship share one window text, taken under the ship's id. The info entry's
                // description comes first; if it is missing or has no text, the key built from the
                // ship's name id is tried.
                const UnlockInfoUIBehaviour::Data* entry = UnlockInfoUIBehaviour::FindData(kSanctuaryShip);
                std::string description = entry != nullptr ? Description(entry->localeDescription) : std::string();
                if (description.empty()) {
                    description = Description(std::string("UNLOCK_DESCRIPTION_") + kSanctuaryShip);
                }
                ShowUnlockWindow(*requirement, target, LocalizationManager::GetTextByNameId(kSanctuaryShip),
                                 description, Text("UNLOCK_FEATURE_BUTTON"));
            } else {
                ShowUnlockWindow(*requirement, target, LocalizationManager::GetTextByNameId(name_id),
                                 Description("UNLOCK_DESCRIPTION_" + name_id), Text("UNLOCK_FEATURE_BUTTON"));
            }
            return;
        }
        // A fishing spot ends the tap here: locked, it offers its unlock window; open, it has the
        // camera brought closer. Spots with a requirement therefore do not reach FeatureReaction.
        if (spot != nullptr) {
            UIManager* ui = Windows();
            if (isLocked) {
                UnlockFishingSpotUIBehaviour* unlock = UnlockFishingSpotUIBehaviour::Current();
                if (unlock != nullptr) {
                    // Filled before it is shown, so the window opens with this spot and its unlock
                    // action.
                    unlock->Set(*spot, OnUnlock(target));
                }
                if (ui != nullptr && unlock != nullptr) {
                    ShowWindow(ui->unlockFishingSpotUI, "unlockFishingSpotUI");
                }
            } else if (CameraManager* camera = CameraManager::Singleton()) {
                if (BaseMapObjectBehaviour* base = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(target)) {
                    camera->BringCloserWorld(engine::Transform::Of(base->gameObject())->position(), 1.0f, {}, 0.0f,
                                             0.0f, 1.0f, false, 0.0f, 1.0f);
                }
            }
            return;
        }
        // The mine uses the common unlock window with a construction button. Once it is built, the
        // tap goes on to FeatureReaction, which has no branch for it.
        if (isLocked && name_id == kMine) {
            ShowUnlockWindow(*requirement, target, LocalizationManager::GetTextByNameId(name_id),
                             Description("UNLOCK_DESCRIPTION_" + name_id),
                             Text("CONSTRUCTION_WINDOW_BUTTON_CONSTRUCT"));
            return;
        }
    }
    FeatureReaction(context, name_id);
    // The trader is recognised by its map id and not by its name id, so this test stands outside
    // the name chain and runs after it.
    if (target == MapObjectsManager::MAP_ID_ISLAND_TRADER) {
        IslandMarketUIBehaviour::Set(IslandContainerBehaviour::currentIslandData);
        if (UIManager* ui = Windows()) {
            ShowWindow(ui->islandMarketUI, "islandMarketUI");
        }
    }
}

}  // namespace

void OutmapTapReactions::Click(MapTapContext& context) {
    if (!context.name_id) {
        engine::Log::Warning("OutmapTapReactions: an outer-map tap without a name id");
        return;
    }
    // The handlers get this copy, which stays the same whatever they do to the context they
    // receive by reference.
    const std::string name_id = *context.name_id;
    const MainManager* main = MainManager::Singleton();
    // Without a main manager the tap is treated as one on the own farm.
    const MainManager::Visiting visiting = main != nullptr ? main->visiting : MainManager::Visiting::None;
    switch (visiting) {
        case MainManager::Visiting::None:
            ClickOwnFarm(context, name_id);
            return;
        case MainManager::Visiting::Coop:
        case MainManager::Visiting::Friend:
            ClickVisiting(context, name_id);
            return;
        case MainManager::Visiting::Player:
            // A stranger's farm is only shown: the router hands on its pier alone.
            if (name_id == kShipOrders) {
                ClickVisiting(context, name_id);
            }
            return;
    }
}
