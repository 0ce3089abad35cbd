// Which HUD elements show: the hide type of the window on screen, the mode
// (farm, trade island, sanctuary, a visited farm), the main tutorial's
// switches and the state of the feature behind each element. A rule changes
// an element's active state only when it differs, except the island
// buttons and the bottom-left event icons, which are set every time.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/MainManagerAssets.h"
#include "src/settings/NewsWindowUIBehaviour.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"

namespace {

using Type = HudUIBehaviour::ButtonsHideType;

// Turns a component into its object; the helpers below test the result for null, so an element
// that isn't there is simply skipped.
engine::GameObject* Of(const engine::Component* part) { return HudUIBehaviour::ObjectOf(part); }

// True when the element's state changed.
bool Show(const engine::Component* part, bool shown) {
    engine::GameObject* object = Of(part);
    // A missing element and an unchanged one both give false, so a caller can use the result to
    // decide whether a row needs a new layout.
    if (object == nullptr || object->activeSelf() == shown) {
        return false;
    }
    object->SetActive(shown);
    return true;
}

bool Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    engine::GameObject* made = object.Get();
    if (made == nullptr || made->activeSelf() == shown) {
        return false;
    }
    made->SetActive(shown);
    return true;
}

// Unlike Show(), this sets the state without comparing and reports nothing back.
void SetEvery(const engine::Component* part, bool shown) {
    if (engine::GameObject* object = Of(part)) {
        object->SetActive(shown);
    }
}

bool MainTutorial() { return TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial); }

MainManager::Visiting VisitingKind() {
    const MainManager* root = MainManager::Singleton();
    // Without a MainManager the player counts as being at home.
    return root != nullptr ? root->visiting : MainManager::Visiting::None;
}

const MainManager::UserInfo* User() { return MainManager::myUserInfo.get(); }

bool BundlesLoaded() { return MainManagerAssets::IsAllBundlesLoaded(); }

// What the season icons share besides their own event.
bool SeasonIconsMayShow() {
    // The season check must have caught up with the player's level: at level 12 with the last
    // check made at level 11 the icons stay hidden until the check has run again.
    return SeasonEventManager::lastCheckedLevel >= ProfileManager::level() && !SeasonEventManager::canHideIcons &&
           !TutorialManager::IsRunning(TutorialManager::TutorialType::SeasonEventTutorial) && BundlesLoaded();
}

// A character's icon also stays while its competition is over with the
// reward still to collect, for a player who took part in it.
bool RewardAwaits(const engine::Component* character, const CompetitionData* data) {
    // The character must be on the map and the data present before the flags are read. A reward
    // that was shown already no longer keeps the icon, even if it was not collected.
    return character != nullptr && data != nullptr && !data->isCompetitionRewardCollected &&
           !data->isCompetitionRewardShown && data->IsParticipatedMinimal();
}

}  // namespace

bool HudUIBehaviour::Allows(const std::vector<ButtonsHideType>& list, ButtonsHideType type) {
    // The lists name the hide types under which an element may show, so an empty list hides it
    // under every type.
    return std::find(list.begin(), list.end(), type) != list.end();
}

bool HudUIBehaviour::CoopRefuseTimesAllow(double A, double R, double D, double I, double C) {
    // All comparisons are strict. With A 100, R 50, D 200 and C 150 the first pair holds and C
    // lies before D, so the result is true; C 200 makes it false. With A 0, R 100 and I 50 the
    // second pair holds for D 200 but not for D 150.
    return ((R < A && A < D) || (A < 1 && R + I < D)) && C < D;
}

// --- the refreshes -----------------------------------------------------------------

void HudUIBehaviour::UpdateButtonsVisibility() {
    // Ignore is not kept as a state: it falls back to None here, while another type from an
    // earlier call stays in force.
    if (m_ButtonsHideType == ButtonsHideType::Ignore) {
        m_ButtonsHideType = ButtonsHideType::None;
    }
    UpdateAllHUDElements();
}

void HudUIBehaviour::UpdateButtonsVisibility(ButtonsHideType type) {
    // The type is stored before the refresh, since the rules read m_ButtonsHideType and take no
    // argument.
    m_ButtonsHideType = type == ButtonsHideType::Ignore ? ButtonsHideType::None : type;
    UpdateAllHUDElements();
}

void HudUIBehaviour::UpdateHUDIsland(bool isActive) {
    // The flag is set first because the refresh reads it, both for the island buttons and for the
    // rules of the other modes.
    m_IslandHudActive = isActive;
    UpdateAllHUDElements();
}

void HudUIBehaviour::UpdateHUDSanctuary(bool isActive) {
    m_SanctuaryHudActive = isActive;
    UpdateAllHUDElements();
}

void HudUIBehaviour::UpdateAllHUDElements() {
    // The quests and storybook buttons are switched ahead of the row updates, which therefore run
    // on their new state.
    UpdateQuestButton();
    UpdateStorybookButton();
    UpdateLeftSideBottomCornerIconsPositions();
    UpdateBottomSideLeftCornerIconsPositions();
    UpdateExtraTopPanelVisibility();
    UpdateIslandHUDElements();
    UpdateSanctuaryHUDElements();
    UpdateNeighborMapHUDElements();
    UpdateSettingsButton();
    // The co-op task icon may not exist, and it decides for itself whether its panel shows.
    if (CoopEventTaskIconUIBehaviour* task = coopEventTaskIconUI.Get()) {
        task->CheckShowPanel();
    }
    CoopChatUIBehaviour::UpdateCoopChatButton();
    UpdateCoopEventRefuseButton();
    UpdateSocialButton();
    UpdateShopButton();
    UpdateAdventureEventButton();
    UpdateAdventureCompetitionEventButton();
    UpdateAdventureButton();
    InventoryUIBehaviour::UpdateInventoryButton();
}

void HudUIBehaviour::UpdateBaseHUDElements() {
    // The same steps in the same order as UpdateAllHUDElements(), less the island, sanctuary and
    // neighbour map ones. An element added to the general refresh usually needs its line here as
    // well.
    UpdateQuestButton();
    UpdateStorybookButton();
    UpdateLeftSideBottomCornerIconsPositions();
    UpdateBottomSideLeftCornerIconsPositions();
    UpdateExtraTopPanelVisibility();
    UpdateSettingsButton();
    if (CoopEventTaskIconUIBehaviour* task = coopEventTaskIconUI.Get()) {
        task->CheckShowPanel();
    }
    CoopChatUIBehaviour::UpdateCoopChatButton();
    UpdateCoopEventRefuseButton();
    UpdateSocialButton();
    UpdateShopButton();
    UpdateAdventureEventButton();
    UpdateAdventureCompetitionEventButton();
    UpdateAdventureButton();
    InventoryUIBehaviour::UpdateInventoryButton();
}

void HudUIBehaviour::UpdateExtraTopPanelVisibility() {
    const ButtonsHideType type = m_ButtonsHideType;
    // Shared by the elements that belong to the player's own farm: the base HUD must be active and
    // no other farm visited.
    const bool farmOwn = hudActiveBase() && !HudHelpers::Visiting();
    Show(xpCountUI.Get(), Allows(xpButtonHideTypeList, type));
    Show(xpOffsetedCountUI.Get(), Allows(xpOffsetedButtonHideTypeList, type));
    // In the main tutorial the coin counter needs its tutorial switch on top of the hide type;
    // outside it the switch has no effect.
    Show(coinsCountUI.Get(),
         Allows(coinsButtonHideTypeList, type) && (!MainTutorial() || isCoinsButtonActiveMainTutorial));
    Show(rubiesCountUI.Get(), Allows(rubyButtonHideTypeList, type));
    // The user's data may not be there yet, so it is tested before has_tokens is read; until then
    // the counter stays hidden.
    Show(tokenCountUI.Get(),
         Allows(tokenButtonHideTypeList, type) && farmOwn && User() != nullptr && User()->has_tokens);
    // Pinecones count in the sanctuary, so this rule asks for the sanctuary flag instead of the
    // farm. Once all pinecone territories are unlocked the counter goes away.
    Show(pineconeCountUI.Get(), Allows(pineconeButtonHideTypeList, type) && m_SanctuaryHudActive &&
                                    !HudHelpers::Visiting() &&
                                    !SanctuaryManager::isAllPineconeTerritoriesUnlocked);
    const HUDOfferPackIconUIBehaviour* pack = offerPackIcon.Get();
    // The pack icon must be switched before the bank's, because the bank rule reads whether the
    // pack is shown right now. In the other order it would see the state of the previous refresh.
    Show(pack, Allows(bankOfferButtonHideTypeList, type) && farmOwn && pack != nullptr && pack->offerPackData &&
                   pack->offerPackData->IsActiveAndEnabled());
    // The bank's offer yields to an offer pack.
    const BankOfferIconUIBehaviour* bank = bankOfferIconUI.Get();
    // With no settings loaded the needed level is 0, so the level doesn't hold the icon back.
    const int bankLevel = MainManager::settings ? MainManager::settings->show_bank_offer_icon_level : 0;
    // The bank icon also needs an icon name, so an offer without one isn't shown.
    Show(bank, Allows(bankOfferButtonHideTypeList, type) && farmOwn && bank != nullptr &&
                   !bank->iconName.empty() && !HudHelpers::Shown(pack) &&
                   ProfileManager::level() >= bankLevel);
    // The timed bank offer's button while its offer runs unbought.
    Show(offerWithTimerButton.Get(),
         Allows(bankOfferButtonHideTypeList, type) && farmOwn && OfferWithTimerUIBehaviour::IsButtonShown());
    // Both layouts wait until every element above has its final state, or a row could leave a gap
    // for an icon that was just hidden.
    UpdateLeftSideTopCornerIconsPositions();
    UpdateTopSideRightCornerIconsPositions();
}

void HudUIBehaviour::UpdateSettingsButton() {
    // The settings and news buttons share the list of the experience counter, so a change to that
    // list moves all three.
    const bool allowed = Allows(xpButtonHideTypeList, m_ButtonsHideType);
    bool changed = Show(settingsButton.Get(), allowed);
    if (newsButton) {
        // Show() stands left of the "or" on purpose: with changed first, a switched settings
        // button would end the expression early and the news button would keep its old state.
        changed = Show(newsButton.Get(), allowed && NewsWindowUIBehaviour::Data::IsActive()) || changed;
        // The news indicator is refreshed even when the button's visibility stays the same.
        NewsWindowUIBehaviour::UpdateIndicator();
    }
    // The row is laid out again just when one of the two buttons appeared or vanished.
    if (changed) {
        UpdateTopSideRightCornerIconsPositions();
    }
}

void HudUIBehaviour::UpdateQuestButton() {
    // During the main tutorial its switch alone decides, and hide type, mode and quest count are
    // not looked at. Outside it at least one quest must be counted.
    const bool shown = MainTutorial() ? isQuestButtonActiveMainTutorial
                                      : Allows(questButtonHideTypeList, m_ButtonsHideType) && hudActiveBase() &&
                                            QuestsManager::activeAndWithBonusAndQueueQuestCount >= 1;
    if (HudHelpers::Shown(questsButton.Get()) != shown) {
        // The clip is stopped on a real change only; doing it at each refresh would cut the "done"
        // notice short. The stop also brings back the event icons hidden for the clip.
        QuestCompleteAnimationStop();
        Show(questsButton.Get(), shown);
    }
}

void HudUIBehaviour::UpdateStorybookButton() {
    bool story = false;
    if (const auto current = OutmapStorybookBehaviour::StoryData::currentStory()) {
        // An active story that isn't completed shows while its time runs. After that it stays only
        // if it was completed without the bonus.
        story = current->isActive && !current->isCompleted &&
                (TimeManager::currentTime() < OutmapStorybookBehaviour::StoryData::estTime() ||
                 current->isCompletedWithoutBonus);
    }
    // The time-is-over window is a second reason for the button, asked for when there is no
    // current story or its rule failed.
    if (!story) {
        story = OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow();
    }
    Show(storybookButton.Get(), Allows(questButtonHideTypeList, m_ButtonsHideType) && hudActiveBase() && story);
}

void HudUIBehaviour::UpdateSocialButton() {
    // Unlike the shop button this rule has no test for a visit, and in the main tutorial it needs
    // the tutorial switch in addition to the other conditions.
    Show(socialButton.Get(), m_ButtonsHideType == ButtonsHideType::None && hudActiveBase() &&
                                 (!MainTutorial() || isSocialButtonActiveMainTutorial));
}

void HudUIBehaviour::UpdateShopButton() {
    // In the main tutorial the switch replaces the whole rule, so the shop button can show even
    // under a hide type that would otherwise remove it.
    Show(shopButton.Get(), MainTutorial() ? isShopButtonActiveMainTutorial
                                          : m_ButtonsHideType == ButtonsHideType::None && hudActiveBase() &&
                                                !HudHelpers::Visiting());
}

void HudUIBehaviour::UpdateCoopEventRefuseButton() {
    bool shown = m_ButtonsHideType == ButtonsHideType::None && hudActiveBase() && !TutorialManager::m_IsTutorial();
    const auto& membership = CoopHouseBehaviour::data;
    const MainManager::UserInfo* user = User();
    const auto me = membership != nullptr ? membership->CurrentCoopUser() : nullptr;
    // The order of this chain guards the pointers: me is null whenever membership is, so
    // membership is used only after me was found, and each later record is tested before it is
    // read.
    shown = shown && me != nullptr && membership->CurrentCoop() != nullptr && me->participation != nullptr &&
            me->participation->declineByUser &&
            CoopEventBehaviour::data != nullptr &&
            CoopEventBehaviour::data->state() != CoopEventBehaviour::EventState::Active &&
            CoopEventBehaviour::m_Info != nullptr && user != nullptr &&
            CoopRefuseTimesAllow(user->coop_event_accept_participate_ts, user->coop_event_refuse_ts,
                                 me->participation->declineByUserTime,
                                 CoopEventBehaviour::m_Info->regattaRefuseSaveInterval,
                                 user->coop_event_refuse_button_click_ts);
    // Any missing piece of co-op data ends as false, so the button is hidden rather than left as
    // it was.
    Show(coopEventRefuseButton.Get(), shown);
}

void HudUIBehaviour::UpdateNeighborMapHUDElements() {
    const bool visiting = HudHelpers::Visiting();
    // The home button obeys the hide type, while the player panel below follows the visit alone
    // and stays under an open window.
    Show(homeButton.Get(), m_ButtonsHideType == ButtonsHideType::None && visiting);
    Show(playerUI, visiting);
    // The energy panel belongs to co-op visits; on other visits it is hidden.
    Show(visitEnergyPanel,
         m_ButtonsHideType == ButtonsHideType::None && VisitingKind() == MainManager::Visiting::Coop);
}

void HudUIBehaviour::UpdateIslandHUDElements() {
    const TreasureIslandBehaviour::Data* island = IslandContainerBehaviour::currentIslandData;
    // Without current island data the treasure button is hidden, and it goes for good once the
    // island's collection reward was taken. The sanctuary flag hides it too, but not the home
    // button below.
    SetEvery(islandTreasureCollectionButton.Get(),
             m_IslandHudActive && !m_SanctuaryHudActive && island && !island->collectionData.isRewardCollected);
    SetEvery(homeButtonAtIsland.Get(), m_IslandHudActive);
}

void HudUIBehaviour::UpdateSanctuaryHUDElements() {
    // The casts give the three buttons one common type, which a braced list in a for loop needs.
    // All three follow the sanctuary flag alone, with no hide type.
    for (const engine::Component* button :
         {static_cast<const engine::Component*>(homeButtonAtSanctuary.Get()), static_cast<const engine::Component*>(sanctuaryOrdersButton.Get()),
          static_cast<const engine::Component*>(sanctuaryCollectionsButton.Get())}) {
        Show(button, m_SanctuaryHudActive);
    }
}

// The adventure button and the adventure icons' visibility: HudUIBehaviourAdventure.cpp.

void HudUIBehaviour::UpdateAdventureEventButton() {
    // Visibility comes before the layout, so the row is arranged with the icon's new state. The
    // layout runs even when no icon exists.
    UpdateAdventureEventButtonVisibility();
    UpdateBottomSideRightCornerIconsPositions();
}

void HudUIBehaviour::UpdateAdventureCompetitionEventButton() {
    // The same order as for the adventure event icon: first switch, then arrange.
    UpdateAdventureCompetitionEventButtonVisibility();
    UpdateBottomSideRightCornerIconsPositions();
}

// The five event icons of the bottom-left row, set every time.
void HudUIBehaviour::UpdateBottomSideLeftCornerIconsVisibility() {
    const ButtonsHideType type = m_ButtonsHideType;
    const bool farmOwn = hudActiveBase() && !HudHelpers::Visiting();
    // This icon goes by the quest list, whereas the other four in this method go by the event
    // list.
    SetEvery(seasonEventType3Button.Get(), Allows(questButtonHideTypeList, type) && farmOwn &&
                                               SeasonEventQuestManager::GetCurrentQuest() != nullptr &&
                                               SeasonIconsMayShow());
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    // An exchange icon shows while its event was running at load and still runs with prizes left.
    const auto exchangeRuns = [](const OutmapSeasonEventBehaviour::EventData* record) {
        // Both parts count: the stored flag says that the event was on, and the call asks again
        // now. A missing record means no icon.
        return record != nullptr && record->active && record->activeAndNotCollected();
    };
    SetEvery(seasonEventType1Button.Get(), Allows(eventButtonHideTypeList, type) && farmOwn && map != nullptr &&
                                               map->seasonEventType1 &&
                                               exchangeRuns(OutmapSeasonEventType1Behaviour::m_Data.get()) &&
                                               SeasonIconsMayShow());
    SetEvery(seasonEventType2Button.Get(), Allows(eventButtonHideTypeList, type) && farmOwn && map != nullptr &&
                                               map->seasonEventType2 &&
                                               exchangeRuns(OutmapSeasonEventType2Behaviour::m_Data.get()) &&
                                               SeasonIconsMayShow());
    // The two characters' icons share this condition. It doesn't test for a visit itself, but
    // isShowBottomIcons can switch both off.
    const bool bottom = Allows(eventButtonHideTypeList, type) && hudActiveBase() && isShowBottomIcons;
    // With no map both characters are null. That rules out the waiting-reward case, but an active
    // milestone can still show the icon.
    const engine::Component* seller = map != nullptr ? map->balloonSeller.Get() : nullptr;
    const engine::Component* postman = map != nullptr ? map->postman.Get() : nullptr;
    SetEvery(balloonSellerEventButton.Get(),
             bottom && (BalloonSellerBehaviour::IsActiveCompetitionMilestone() ||
                        RewardAwaits(seller, BalloonSellerBehaviour::m_CompetitionData.get())));
    SetEvery(postmanEventButton.Get(), bottom && (PostmanBehaviour::IsActiveCompetitionMilestone() ||
                                                  RewardAwaits(postman, PostmanBehaviour::m_CompetitionData.get())));
}

// --- the quests button's clips ----------------------------------------------------------

void HudUIBehaviour::StartQuestButtonAnimation(const std::string& animationName) {
    engine::Animation* player = completeTaskAnimation.Get();
    if (player == nullptr) {
        return;
    }
    // When the task clip follows the sleep clip, the sleep clip is stopped and the button turned
    // back to zero, so the task clip doesn't start from a tilted button.
    if (animationName == COMPLETE_TASK_ANIM && lastPlayedQuestButtonAnimationName == SLEEP_USER_ANIM) {
        player->Stop();
        if (engine::GameObject* button = Of(questsButton.Get())) {
            engine::Transform::Of(*button)->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, 0.0f});
        }
    } else if (animationName == SLEEP_USER_ANIM && player->IsPlaying(COMPLETE_TASK_ANIM)) {
        // The task clip is never cut by the idle one.
        return;
    }
    // The name and time are recorded only for a clip that is really played; a refused sleep clip
    // leaves the last record in place.
    player->Play(animationName);
    lastPlayedQuestButtonAnimationName = animationName;
    lastPlayedQuestButtonAnimationTime = static_cast<int>(TimeManager::currentTime());
}

void HudUIBehaviour::QuestCompleteAnimationStart() {
    engine::Animation* player = completeQuestAnimation.Get();
    // Without the animation nothing is hidden and no timer starts, so the event icons can't be
    // left waiting for an end that won't come.
    if (player == nullptr) {
        return;
    }
    // The "done" notice stands above the button while its clip plays.
    player->gameObject().SetActive(true);
    player->Play();
    // The five event icons step aside while the clip plays; QuestCompleteAnimationStop() shows the
    // same five again. An icon added to one list has to be added to the other.
    for (BaseEventIconUIBehaviour* icon : {seasonEventType1Button.Get(), seasonEventType2Button.Get(),
                                           seasonEventType3Button.Get(), balloonSellerEventButton.Get(),
                                           postmanEventButton.Get()}) {
        if (icon != nullptr) {
            icon->Hide();
        }
    }
    // A timer still running from an earlier start is dropped. With a 2 second clip restarted after
    // 1.5 seconds, the old timer would end the new clip after half a second.
    if (waitQuestCompleteAnimationCoroutine.IsValid()) {
        StopRoutine(waitQuestCompleteAnimationCoroutine);
    }
    // The timer can outlast the HUD, so it holds a Ref and does nothing if the HUD is gone when
    // the clip's length has passed.
    const engine::Ref<HudUIBehaviour> self(this);
    waitQuestCompleteAnimationCoroutine = StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (HudUIBehaviour* hud = self.Get()) {
                // The handle is cleared before the stop call, which would otherwise see it as
                // valid and try to stop the very routine it is being called from.
                hud->waitQuestCompleteAnimationCoroutine = {};
                hud->QuestCompleteAnimationStop();
            }
        },
        player->GetClipLength(player->clip())));
}

void HudUIBehaviour::QuestCompleteAnimationStop() {
    if (engine::Animation* player = completeQuestAnimation.Get(); player != nullptr) {
        if (player->isPlaying()) {
            // The clip is put back to its first frame before it is stopped, while currentClip()
            // still refers to the playing one, so the notice doesn't keep a half-played pose.
            player->Sample(player->currentClip(), 0.0f);
            player->Stop();
        }
        player->gameObject().SetActive(false);
    }
    // When the stop comes early, as from UpdateQuestButton(), the timer is still pending and must
    // go too, or it would fire later and might cut off the next clip.
    if (waitQuestCompleteAnimationCoroutine.IsValid()) {
        StopRoutine(waitQuestCompleteAnimationCoroutine);
        waitQuestCompleteAnimationCoroutine = {};
    }
    // The icons are shown again even if no clip was playing, so a repeated stop still calls Show()
    // on them.
    for (BaseEventIconUIBehaviour* icon : {seasonEventType3Button.Get(), seasonEventType1Button.Get(),
                                           seasonEventType2Button.Get(), balloonSellerEventButton.Get(),
                                           postmanEventButton.Get()}) {
        if (icon != nullptr) {
            icon->Show();
        }
    }
}
