// The HUD's lifecycle: the wiring of its buttons when it starts, its
// initialisation at start-up, after a re-synchronisation, after a visit and
// after an adventure, the back key's close-game dialog, the idle hint of the
// quests button and the buttons' own taps.
#include "engine/core/GameObject.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChooseAvatarUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/SpeedUpUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/settings/AdvancedSettingsUIBehaviour.h"
#include "src/settings/NewsWindowUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/hud/HudLayoutTemplate.h"

namespace {

// Connects the HUD's controls to the windows and actions behind them and brings the HUD up to date
// with the game's data. The tap handlers are subscribed once by WireButtons and look up managers
// and buildings at the moment of the tap, so these may come and go after the wiring. Initialize
// refills the help records from the data and then refreshes, while IniByStaticParams refreshes
// from what is already stored. The back key is offered to an open map panel first and reaches the
// close-game dialog only when no panel took it.
void SetLocalised(const engine::Ref<engine::Text>& text, std::string_view key) {
    if (engine::Text* label = text.Get()) {
        TextUtil::SetText(label, LocalizationManager::GetText(key));
    }
}

// UIManager shows a window by the name of its object, so the reference serves only to find that
// name. A missing manager or window makes the call do nothing.
void ShowWindow(const engine::Ref<BaseUIBehaviour>& window) {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && window) {
        ui->Show(window->gameObject().name());
    }
}

}  // namespace

// Null while there is no UIManager or it holds no HUD, so callers have to test the result.
HudUIBehaviour* HudUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

// Only stores the flag on the current HUD; nothing is shown, hidden or moved by this call, and
// without a HUD the value is lost.
void HudUIBehaviour::SetShowBottomIcons(bool show) {
    if (HudUIBehaviour* hud = Current()) {
        hud->isShowBottomIcons = show;
    }
}

// Replaces the whole state with its defaults, and with it the stored help records.
// IniByStaticParams after this has no help bubbles to show.
void HudUIBehaviour::ResetStaticParams() { state = State{}; }

// --- the start of the component ------------------------------------------------------

void HudUIBehaviour::WireButtons() {
    // The handlers hold this reference instead of a bare pointer, so each can test at the tap
    // whether the HUD is still there.
    const engine::Ref<HudUIBehaviour> self(this);
    // For taps that run a method of the HUD. A button reference that is empty is passed over, so a
    // layout without that button needs no special case.
    const auto wire = [this, self](const engine::Ref<engine::Button>& button, void (HudUIBehaviour::*action)()) {
        if (engine::Button* control = button.Get()) {
            m_HudSubscriptions.push_back(control->onClick().Subscribe([self, action] {
                if (HudUIBehaviour* hud = self.Get()) {
                    (hud->*action)();
                }
            }));
        }
    };
    // For taps that do not need the HUD itself: the handler is any callable and looks up what it
    // needs when it runs.
    const auto open = [this](const engine::Ref<engine::Button>& button, auto show) {
        if (engine::Button* control = button.Get()) {
            m_HudSubscriptions.push_back(control->onClick().Subscribe(show));
        }
    };
    open(questsButton, [] {
        if (UIManager* ui = UIManager::Singleton()) {
            ShowWindow(ui->questsUI);
        }
    });
    wire(coinsBuyButton, &HudUIBehaviour::CoinsButtonOnClick);
    wire(rubiesBuyButton, &HudUIBehaviour::RubiesButtonOnClick);
    open(xpButton, [] {
        if (UIManager* ui = UIManager::Singleton()) {
            ShowWindow(ui->levelInfoUI);
        }
    });
    open(shopButton, [] {
        // During a tutorial the first tap shows how planting works instead;
        // the hint's continue button then opens the shop.
        TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current();
        // All three conditions must hold for the hint to replace the shop. Once the hint reports
        // planting as shown, or when no hint exists, the same tap opens the shop even during a
        // tutorial.
        if (TutorialManager::m_IsTutorial() && hint != nullptr && !hint->wasPlantigShown()) {
            hint->selectedTab(TutorialShowUIBehaviour::SelectedTab::Plant);
        } else if (UIManager* ui = UIManager::Singleton()) {
            ShowWindow(ui->shopUI);
        }
    });
    open(coopChatButton, [] { CoopChatUIBehaviour::Show(); });
    wire(coopEventRefuseButton, &HudUIBehaviour::CoopEventRefuseButtonClick);
    open(inventoryButton, [] { InventoryUIBehaviour::Show(); });
    open(settingsButton, [] {
        if (UIManager* ui = UIManager::Singleton()) {
            ShowWindow(ui->settingsUI);
        }
    });
    open(newsButton, [] { NewsWindowUIBehaviour::Show(); });
    if (CountUIBehaviour* xp = xpCountUI.Get()) {
        // The counter keeps this callback, so it goes through the reference too and does nothing
        // if the animation ends after the HUD is gone.
        xp->OnCompleteFillAnimation = [self] {
            if (HudUIBehaviour* hud = self.Get()) {
                hud->OnCompleteFillXpAnimation();
            }
        };
    }
    open(homeButton, [] {
        if (MainManager* main = MainManager::Singleton()) {
            main->CancellVisitingPlayer();
        }
    });
    open(homeButtonAtIsland, [] { IslandContainerBehaviour::ReturnToFarm(false); });
    open(homeButtonAtSanctuary, [] { SanctuaryMapObjectManager::ReturnToFarm(); });
    open(socialButton, [] {
        if (UIManager* ui = UIManager::Singleton()) {
            ShowWindow(ui->socialUI);
        }
    });
    // An event icon's tap target is its button.
    const auto tapOf = [](const engine::Ref<BaseEventIconUIBehaviour>& icon) {
        // A missing icon gives an empty button reference, which open and wire pass over, so the
        // calls below need no test of their own.
        return icon ? icon->button : engine::Ref<engine::Button>{};
    };
    open(tapOf(storybookButton), [] { OutmapStorybookBehaviour::ShowWindow(true); });
    open(islandTreasureCollectionButton, [] {
        // The island is read at the tap, not at the wiring, so the window gets the data of the
        // island current at that moment; with none the tap does nothing.
        if (TreasureIslandBehaviour::Data* island = IslandContainerBehaviour::currentIslandData) {
            IslandTreasureCollectionUIBehaviour::Set(*island);
        }
    });
    // The season events' and the characters' buildings answer the tap as a
    // tap on them would; without the building on the farm nothing happens.
    open(tapOf(seasonEventType1Button), [] {
        // Looked up at each tap because the building may be placed on the map or removed after the
        // buttons were wired.
        MapObjectsManager* map = MapObjectsManager::Singleton();
        if (OutmapSeasonEventType1Behaviour* building = map != nullptr ? map->seasonEventType1.Get() : nullptr) {
            building->HandleClick();
        }
    });
    open(tapOf(seasonEventType2Button), [] {
        MapObjectsManager* map = MapObjectsManager::Singleton();
        if (OutmapSeasonEventType2Behaviour* building = map != nullptr ? map->seasonEventType2.Get() : nullptr) {
            building->HandleClick();
        }
    });
    wire(tapOf(seasonEventType3Button), &HudUIBehaviour::SeasonEventType3ButtonClick);
    open(tapOf(balloonSellerEventButton), [] {
        MapObjectsManager* map = MapObjectsManager::Singleton();
        if (BalloonSellerBehaviour* seller = map != nullptr ? map->balloonSeller.Get() : nullptr) {
            seller->HandleClick();
        }
    });
    open(tapOf(postmanEventButton), [] {
        MapObjectsManager* map = MapObjectsManager::Singleton();
        if (PostmanBehaviour* postman = map != nullptr ? map->postman.Get() : nullptr) {
            postman->HandleClick();
        }
    });
    open(tapOf(offerWithTimerButton), [] { OfferWithTimerUIBehaviour::Show(false); });
    open(tapOf(sanctuaryOrdersButton), [] { SanctuaryOrdersUIBehaviour::Show(); });
    open(tapOf(sanctuaryCollectionsButton), [] { SanctuaryCollectionUIBehaviour::Show(); });
    // The avatar icon is not passed through tapOf, so the null test that tapOf makes for the event
    // icons is made here.
    if (AvatarChangeIconUIBehaviour* avatar = userAvatarButton.Get()) {
        open(avatar->button, [] { ChooseAvatarUIBehaviour::Show(); });
    }
    wire(adventureButton, &HudUIBehaviour::AdventureButtonClick);
}

// Puts away what is open on the map so that none of it stays behind the window: the selection, the
// radial menu, the speed-up panel, the build progress, an unfinished placement and the camera's
// slice.
void HudUIBehaviour::OnWindowRequested() {
    // The test spares the setter a call, with whatever it updates, when nothing is selected.
    if (m_SelectedNameId) {
        selectedNameId(std::nullopt);
    }
    if (RadialUIBehaviour* radial = radialUIBehaviour.Get()) {
        radial->click(nullptr);
    }
    if (SpeedUpUIBehaviour* speedUp = speedUpUI.Get()) {
        speedUp->fishingSpotBehaviour(nullptr);
    }
    ProductionBuildProgressUIBehaviour::ClearSelected();
    // A map object held by the tools means a placement is under way. The cancel button's own click
    // is emitted, so exactly what a tap on it does is run here as well.
    if (ToolsUIBehaviour* tools = toolsUIBehaviour.Get(); tools != nullptr && tools->mapObjectBehaviour() != nullptr) {
        if (engine::Button* cancel = tools->cancelButton.Get()) {
            cancel->onClick().Emit();
        }
    }
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->slice(Slice::None);
    }
}

// A shorter form of OnWindowRequested. The selected item, the tools and the camera's slice are
// left alone, so moving the camera does not cancel an object that is being placed.
void HudUIBehaviour::OnCameraChanged() {
    if (RadialUIBehaviour* radial = radialUIBehaviour.Get()) {
        radial->click(nullptr);
    }
    if (SpeedUpUIBehaviour* speedUp = speedUpUI.Get()) {
        speedUp->fishingSpotBehaviour(nullptr);
    }
    ProductionBuildProgressUIBehaviour::ClearSelected();
}

// --- initialisation ---------------------------------------------------------------------

void HudUIBehaviour::SetTexts(bool isFromNeighbor) {
    // The quest panel's text is set in both cases; the home buttons and the bank offer are passed
    // over when coming from a neighbour.
    SetLocalised(questPanelCompletedText, "QUEST_ICON_COMPLETED_PANEL_TEXT");
    if (isFromNeighbor) {
        return;
    }
    // The three home buttons belong to different places but share one text key, so one loop over
    // the addresses of their references serves them all.
    for (const engine::Ref<engine::Text>* text : {&homeButtonText, &homeButtonAtIslandText, &homeButtonAtSanctuaryText}) {
        SetLocalised(*text, "TRAVEL_TO_HOME_BUTTON");
    }
    if (BankOfferIconUIBehaviour* bank = bankOfferIconUI.Get()) {
        bank->Initialize();
    }
}

void HudUIBehaviour::Initialize(const engine::JSONNode& data, bool isFromNeighbor) {
    // Cleared before reading, so that a repeated initialisation replaces the records instead of
    // adding a second set.
    helpData.clear();
    // Data without a friend_help array simply brings no records from this source.
    if (const engine::JSONNode friendHelp = data["friend_help"]; friendHelp.IsArray()) {
        for (HelpUIBehaviour::Data& record : HelpUIBehaviour::Data::ParseArray(friendHelp)) {
            helpData.push_back(std::move(record));
        }
    }
    // Tree helps are found in the map data and added after the friends' records. The order counts:
    // when an object has several records it can take, the bubble goes to the first.
    if (const engine::JSONNode main = data["map"]["main"]; !main.IsNull()) {
        for (HelpUIBehaviour::Data& record : HelpUIBehaviour::Data::ParseToFindTreeHelp(main)) {
            helpData.push_back(std::move(record));
        }
    }
    // Has to follow the filling of the records, since the bubbles are made by walking them.
    CreateHelpUIBehaviours();
    InstantiateProductionBuildProgressUIBehaviours();
    SetTexts(isFromNeighbor);
    SetLayoutIcons();
    // After a visit only the bubbles, the build progress, the quest panel's text and the pictures
    // are renewed. The elements, the layout and the counter below are left as they are.
    if (isFromNeighbor) {
        return;
    }
    // Only Ignore is lifted here. Another hide type was set for a reason that still holds, so it
    // stays in force for the update that follows.
    if (m_ButtonsHideType == ButtonsHideType::Ignore) {
        m_ButtonsHideType = ButtonsHideType::None;
    }
    UpdateAllHUDElements();
    // Runs after the elements are updated because the layout gives places only to the counters
    // shown at that moment.
    UpdateLeftSideTopCornerIconsPositions();
    QuestCompleteAnimationStop();
    if (AvatarChangeIconUIBehaviour* avatar = userAvatarButton.Get()) {
        avatar->OnUpdateAvatar();
    }
    // Counts the full initialisations only; the early return for a visit does not reach it.
    ++initializeCount;
}

// Does the work of a full Initialize without new data: nothing is parsed, the avatar is not told
// to update, and initializeCount stays the same. The order of the shared steps is the same and
// matters in the same way.
void HudUIBehaviour::IniByStaticParams() {
    CreateHelpUIBehaviours();
    InstantiateProductionBuildProgressUIBehaviours();
    SetTexts(false);
    // The rebuilt HUD is new and its pictures come from the bundles loaded
    // again for it, as at the first start.
    SetLayoutIcons();
    // As in Initialize, this must precede the update, which would otherwise still run under
    // Ignore.
    if (m_ButtonsHideType == ButtonsHideType::Ignore) {
        m_ButtonsHideType = ButtonsHideType::None;
    }
    UpdateAllHUDElements();
    UpdateLeftSideTopCornerIconsPositions();
    QuestCompleteAnimationStop();
}

// --- the per-frame checks -------------------------------------------------------------

void HudUIBehaviour::OnBackKey() {
    // A true result means that a panel has used up the key, so one press never closes a panel and
    // opens the dialog as well.
    if (!CloseMapPanel()) {
        TryOpenCloseGameDialog();
    }
}

bool HudUIBehaviour::CloseMapPanel() {
    // A shown window takes the key itself, and a tutorial keeps its panels.
    const UIManager* ui = UIManager::Singleton();
    // The null test has to stand first, since the next two conditions call through the pointer.
    if (ui == nullptr || !ui->isInitialized() || !ui->emptyAndNotShowing() || TutorialManager::m_IsTutorial()) {
        return false;
    }
    if (ToolsUIBehaviour* tools = toolsUIBehaviour.Get(); tools != nullptr && tools->mapObjectBehaviour() != nullptr) {
        // As its cancel button: a moved object goes back to its place, a
        // bought one is dropped.
        if (engine::Button* cancel = tools->cancelButton.Get()) {
            // Returns only when there is a cancel button to press. Without one the key goes on to
            // the radial menu below.
            cancel->onClick().Emit();
            return true;
        }
    }
    // A menu hidden for a friend's help keeps its target but is no panel the
    // player sees: the key goes on to what is behind it.
    if (RadialUIBehaviour* radial = radialUIBehaviour.Get();
        radial != nullptr && radial->click() != nullptr && radial->gameObject().activeSelf()) {
        // The overload without an argument reads the menu's target, the one with null clears it;
        // clearing is how the menu is closed throughout this class.
        radial->click(nullptr);
        return true;
    }
    return false;
}

// True only when the dialog has really been requested. It asks the same of the windows and the
// tutorial as CloseMapPanel, and in addition that quitParams exists and allows quitting.
bool HudUIBehaviour::TryOpenCloseGameDialog() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || !ui->isInitialized() || !ui->emptyAndNotShowing() || TutorialManager::m_IsTutorial() ||
        MainManager::quitParams == nullptr || !MainManager::quitParams->CanQuit()) {
        return false;
    }
    MessageDialogUIBehaviour* dialog = ui->messageDialogUI.Get();
    if (dialog == nullptr) {
        return false;
    }
    // The dialog is shared, so its texts and its action are set before it is shown; otherwise it
    // could open with those of its last use.
    dialog->SetBase(LocalizationManager::GetText("CLOSE_GAME_WINDOW_TITLE"),
                    LocalizationManager::GetText("CLOSE_GAME_WINDOW_DESC"),
                    LocalizationManager::GetText("CLOSE_GAME_WINDOW_OK_BUTTON"), std::string(),
                    LocalizationManager::GetText("CLOSE_GAME_WINDOW_CANCEL_BUTTON"), [] { MainManager::QuitGame(); }, {},
                    {}, {}, true, {}, std::string(), true, 44, false, nullptr);
    ui->Show(dialog->gameObject().name());
    return true;
}

void HudUIBehaviour::CheckIdleHint() {
    const auto& settings = MainManager::settings;
    CameraManager* camera = CameraManager::Singleton();
    // An interval below 1 switches the hint off, and so do missing settings or a missing camera.
    if (settings == nullptr || camera == nullptr || settings->quest_button_sleep_user_animation_interval < 1) {
        return;
    }
    const double now = TimeManager::currentTime();
    // The comparison is strict: with the last touch at 100 and an interval of 30, nothing happens
    // at 130 and the hint plays at the first check after it.
    if (camera->lastTouchTime + settings->quest_button_sleep_user_animation_interval < now) {
        // The hint counts as a touch. Without this the condition would stay true and the animation
        // would be started again at every check; now it repeats once per interval.
        camera->lastTouchTime = now;
        StartQuestButtonAnimation(SLEEP_USER_ANIM);
    }
}

// --- the taps ---------------------------------------------------------------------------

void HudUIBehaviour::CoinsButtonOnClick() {
    UIManager* ui = UIManager::Singleton();
    // The conditional gives null both when the manager is missing and when it has no bank window,
    // so one test covers the two cases.
    if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
        bank->Show("coins");
    }
}

void HudUIBehaviour::RubiesButtonOnClick() {
    UIManager* ui = UIManager::Singleton();
    if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
        bank->Show("ruby");
    }
}

void HudUIBehaviour::AdventureButtonClick() {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    // A running tutorial counts like a finished one, so a tap during it opens the window instead
    // of trying to start the tutorial again.
    if ((user != nullptr && user->adventure_reach_level_tutorial) ||
        TutorialManager::IsRunning(TutorialManager::TutorialType::AdventureReachLevelTutorial)) {
        PickAdventureUIBehaviour::Show();
    } else {
        TutorialManager::TryStartAdventureReachLevelTutorial();
    }
}

void HudUIBehaviour::SeasonEventType3ButtonClick() {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    // The stored id must be that of the current event. One left from an earlier event does not
    // match, so the tutorial comes before the quest again; a missing user takes the same way.
    if (user != nullptr && user->season_event_type_3_start_eid == SeasonEventManager::eventId) {
        SeasonEventQuestManager::ShowQuest();
        return;
    }
    // The delay is read now, but the tutorial itself is built inside the lambda, when the delay is
    // over.
    StartRoutine(MainManager::DelayedInvoke(
        [] { TutorialManager::StartTutorial(TutorialManager::SeasonEventType3Tutorial(),
                                              TutorialManager::TutorialType::SeasonEventTutorial); }, TutorialManager::GetTutorialDelay()));
}

void HudUIBehaviour::CoopEventRefuseButtonClick() {
    AdvancedSettingsUIBehaviour::Set(std::string());
    // The time of the refusal is written to the user before SendUser, so that it is part of what
    // is sent. Without a user nothing is recorded or sent.
    if (MainManager::UserInfo* user = MainManager::myUserInfo.get()) {
        user->coop_event_refuse_button_click_ts = TimeManager::currentTime();
        WWWManager::Singleton().SendUser();
    }
    // Comes last, so that the button is refreshed with the new time already in place.
    UpdateCoopEventRefuseButton();
}
