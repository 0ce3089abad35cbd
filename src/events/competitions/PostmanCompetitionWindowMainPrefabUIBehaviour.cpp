/*
 * Drives the main screen of the postman window: the description and leaderboard tabs, the timers,
 * the points bar and the chest strip. Initialize binds the template's parts once, and OnStartShow
 * then takes the current contest record, draws everything and joins the per-second tick. That tick
 * counts down the day and the contest, and after the end it keeps refreshing until the results are
 * loaded. Day changes go through a routine that loads the icon first, with a serial number that
 * lets the newest request win. Chest work is handed to the shared ChestMilestoneStrip, which calls
 * back here when a chest is updated, closed or paid out.
 */
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using competitions::LabelOf;
using competitions::Visiting;
using Self = PostmanCompetitionWindowMainPrefabUIBehaviour;

constexpr const char* kBundle = "event_archie";
// The canvas height the prize particles are drawn for.
constexpr float kParticleCanvasHeight = 1080.0f;
// Seconds that AfterShow stays alive once the tabs are right, so isAfterShowRunning reports true
// for that much longer.
constexpr double kAfterShowTail = 0.4;


double ServerNow() { return TimeManager::currentTime(); }

double LeftUntil(double end) {
    const TimeManager* clock = TimeManager::Singleton();
    // Without a time manager the difference is clamped, so an end already passed gives 0 and not a
    // negative time.
    return clock != nullptr ? clock->GetLeftTime(end) : std::max(0.0, end - ServerNow());
}

void SetLocalisedText(engine::Text* text, const char* key) {
    if (text != nullptr) {
        BuiltInLook::SetText(text, LocalizationManager::GetText(key));
    }
}

// A gentle pulse of the object's scale, looped: the attention a button asks
// for while something waits behind it.
std::shared_ptr<const engine::AnimationClip> AttentionClip() {
    // Built on first use and then shared: each button that needs the pulse gets the same constant
    // clip.
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(Self::kAttentionClip);
        made->length = 1.0f;
        made->isLooping = true;
        // The scale goes from 1 to 1.12 at half a second and back to 1 at the clip's end, so the
        // loop joins without a jump.
        const engine::AnimationCurve pulse{{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
        made->curves.push_back({"", engine::AnimationClip::Property::LocalScaleX, pulse});
        made->curves.push_back({"", engine::AnimationClip::Property::LocalScaleY, pulse});
        return made;
    }();
    return clip;
}

// The button's attention player: the template's, else one made here with the pulse.
engine::Animation* AttentionOn(engine::GameObject& object) {
    engine::Animation* animation = object.GetComponent<engine::Animation>();
    if (animation == nullptr) {
        animation = object.AddComponent<engine::Animation>();
    }
    // A player that already has a clip keeps its own; the pulse fills in just for an empty one.
    if (animation != nullptr && animation->clipCount() == 0) {
        animation->AddClip(Self::kAttentionClip, AttentionClip(), engine::Animation::WrapMode::Loop);
        animation->SetClip(Self::kAttentionClip);
    }
    return animation;
}

template <typename T>
T* FindPart(engine::GameObject& root, const char* name) {
    return EventWindowParts::Find<T>(root, name);
}

engine::GameObject* Named(engine::GameObject& root, const char* name) {
    return EventWindowParts::FindObject(root, name);
}

// A tab's highlight: the state graphic its template gives it, which takes
// the tab's taps too.
TargetUIBehaviour* HighlightOf(engine::Button* tab) {
    TargetUIBehaviour* target = tab != nullptr ? tab->gameObject().GetComponent<TargetUIBehaviour>() : nullptr;
    if (target != nullptr) {
        // The link is made both ways: the button drives this graphic, and the graphic knows which
        // button its taps belong to.
        tab->SetTargetGraphic(target);
        target->selectable = tab;
    }
    return target;
}

// The template's still pictures and the icons they show.
struct Picture {
    const char* part;
    const char* icon;
};
constexpr Picture kPictures[] = {
    {"TimerIcon", "ui_clock"},
    {"StampIcon", "material_postman_point"},
    {"OpenMilestoneChest", "chestgift_golden"},
    {"LeaderboardLock", "ui_lock"},
};

}  // namespace

void Self::Initialize(std::function<void()> showHintPanelAction, std::function<void()> hideWindowAction,
                      std::function<void()> showCompleteWindowAction) {
    // The shell's title, character, close and help buttons.
    EventWindowMainBodyUIBehaviour::Initialize(std::move(showHintPanelAction), std::move(hideWindowAction),
                                               std::move(showCompleteWindowAction));
    // Must run before the clicks are bound, because the button references below are empty until
    // the parts have been found.
    BindParts();
    closeWindowButton = closeButton;
    const engine::Ref<Self> self(this);
    BindClick(tabDescription.Get(), &Self::TabDescriptionClick);
    BindClick(tabLeaderboard.Get(), &Self::TabLeaderboardClick);
    BindClick(showButton.Get(), &Self::ShowOrderBoardButtonClick);
    BindClick(completeEventButton.Get(), &Self::CompleteEventClick);
    if (FillUIBehaviour* fill = pointsCountUI ? pointsCountUI->fill.Get() : nullptr) {
        fill->Initialize();
    }
    if (CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get()) {
        list->Initialize();
        // A row's visit puts the windows away through the registry: the body
        // stops counting as its shell's hide would have it.
        list->onVisitAction = [self] {
            // The list keeps this callback, so it holds a checked reference and does nothing if
            // the body is gone by then.
            if (Self* body = self.Get()) {
                body->Hide();
            }
        };
    }
    // The chest panel binds its own buttons, the open button among them.
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        // The strip needs these three references before its Initialize, which binds the open
        // button's click.
        strip->openMilestoneButton = openMilestoneButton;
        strip->openMilestoneButtonRT = openMilestoneButtonRT;
        strip->openMilestoneButtonAnimation = openMilestoneButtonAnimation;
        strip->Initialize(*this, gameObject(), mainWindowPanel.Get());
    }
    for (const Picture& picture : kPictures) {
        // A picture whose part is not in the template is skipped, and the others still load.
        if (engine::Image* image = FindPart<engine::Image>(gameObject(), picture.part)) {
            (void)MainManagerSprites::LoadSpriteIconAsync(picture.icon, image, kBundle, false);
        }
    }
    SetTexts();
}

void Self::BindParts() {
    // A second Initialize keeps the references from the first search and does not look for the
    // parts again.
    if (m_PartsBound) {
        return;
    }
    m_PartsBound = true;
    engine::GameObject& root = gameObject();
    mainWindowPanel = Named(root, kMainWindowPanelName);
    bottomPanel = Named(root, kBottomPanelName);
    if (engine::GameObject* bar = Named(root, kPointsBarName)) {
        CountUIBehaviour* count = bar->GetComponent<CountUIBehaviour>();
        // The template may bring the counter and the fill itself; a component is added just where
        // it has none, so values set in the template survive.
        if (count == nullptr) {
            count = bar->AddComponent<CountUIBehaviour>();
        }
        FillUIBehaviour* fill = bar->GetComponent<FillUIBehaviour>();
        if (fill == nullptr) {
            fill = bar->AddComponent<FillUIBehaviour>();
        }
        // A mask set in the template is left alone, and so is its resize setting; both are filled
        // in together or not at all.
        if (!fill->mask) {
            // The bar's fill is its own mask: it covers the part reached.
            fill->mask = FindPart<engine::RectTransform>(*bar, kPointsBarFillName);
            fill->ignoreResizeFill = true;
        }
        count->fill = fill;
        if (!count->text) {
            count->text = FindPart<engine::Text>(*bar, kPointsTextName);
        }
        // The number reads as points over the milestone's step.
        count->progress = true;
        pointsCountUI = count;
    }
    openMilestoneButton = FindPart<engine::Button>(root, kOpenMilestoneButtonName);
    if (engine::Button* open = openMilestoneButton.Get()) {
        openMilestoneButtonRT = engine::RectTransform::Of(open->gameObject());
        openMilestoneButtonAnimation = AttentionOn(open->gameObject());
    }
    timerDescText = FindPart<engine::Text>(root, kTimerDescName);
    timerTimeText = FindPart<engine::Text>(root, kTimerTimeName);
    completeEventButton = FindPart<engine::Button>(root, kCompleteEventButtonName);
    tabDescription = FindPart<engine::Button>(root, kTabDescriptionName);
    tabDescriptionTargetUI = HighlightOf(tabDescription.Get());
    panelDescription = Named(root, kPanelDescriptionName);
    descriptionText = FindPart<engine::Text>(root, kDescriptionTextName);
    descriptionDayText = FindPart<engine::Text>(root, kDescriptionDayTextName);
    descriptionTimerText = FindPart<engine::Text>(root, kDescriptionTimerTextName);
    activeItemImage = FindPart<engine::Image>(root, kActiveItemImageName);
    showButton = FindPart<engine::Button>(root, kShowButtonName);
    if (engine::Button* show = showButton.Get()) {
        showButtonAnimation = AttentionOn(show->gameObject());
    }
    tabLeaderboard = FindPart<engine::Button>(root, kTabLeaderboardName);
    tabLeaderboardTargetUI = HighlightOf(tabLeaderboard.Get());
    panelLeaderboard = Named(root, kPanelLeaderboardName);
    panelLeaderboardBlock = Named(root, kLeaderboardBlockName);
    leaderboardBlockText = FindPart<engine::Text>(root, kLeaderboardBlockTextName);
    loadingPanel = Named(root, kLoadingPanelName);
    loadingText = FindPart<engine::Text>(root, kLoadingTextName);
    leaderboardScrollRect = FindPart<CompetitionLeaderboardScrollRectUIBehaviour>(root, kLeaderboardListName);
    chestStrip = ChestMilestoneStrip::FindIn(root);
}

void Self::SetTexts() {
    SetLocalisedText(LabelOf(tabDescription.Get()), "POSTMAN_WINDOW_TAB_DESCRIPTION");
    SetLocalisedText(LabelOf(tabLeaderboard.Get()), "COMPETITION_WINDOW_TAB_LEADERBOARD");
    SetLocalisedText(timerDescText.Get(), "COMPETITION_WINDOW_TIMER");
    SetLocalisedText(leaderboardBlockText.Get(), "BALLOON_SELLER_WINDOW_LEADERBOARD_BLOCK_TEXT");
    SetLocalisedText(LabelOf(completeEventButton.Get()), "COMPETITION_WINDOW_BUTTON_FINISH");
    if (loadingPanel) {
        SetLocalisedText(loadingText.Get(), "COMPETITION_WINDOW_LEADERBOARD_LOADING");
    }
}

void Self::SetShown(engine::GameObject* object, bool shown) {
    // Acts on a real change only, so the refresh repeated each second after the contest's end does
    // not switch objects needlessly. A null object is accepted, which lets callers pass parts the
    // template lacks.
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

void Self::SetShown(engine::Component* component, bool shown) {
    SetShown(component != nullptr ? &component->gameObject() : nullptr, shown);
}

void Self::SetTakesTaps(engine::Button* button, bool takes) {
    // The same guard as in SetShown: a missing button or an unchanged state costs nothing.
    if (button != nullptr && button->interactable() != takes) {
        button->SetInteractable(takes);
    }
}

void Self::OnStartShow() {
    // The window works on this record until its next show, even if PostmanBehaviour takes up
    // another one meanwhile.
    m_Data = PostmanBehaviour::m_CompetitionData;
    if (m_Data) {
        m_Data->wasResortedInThisWindow = false;
    }
    // Another record may have come meanwhile: the day panel is drawn afresh.
    m_ShownDayEnded = false;
    ShowEventLook("POSTMAN_COMPETITION_WINDOW_TITLE", "postman", kBundle);
    if (engine::Animation* animation = showButtonAnimation.Get()) {
        // Stopping the pulse can leave the button at any size between 1 and 1.12, so its scale is
        // put back to 1 by hand.
        animation->Stop();
        if (showButton) {
            engine::RectTransform::Of(showButton->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    CloseChestsPanel();
    UpdateUIElements(true);
    UpdateMilestoneButtonAnimation();
    // An AfterShow left from an earlier show would still switch the tab highlights, so it is
    // stopped before the new one starts.
    if (m_AfterShow.IsValid()) {
        StopRoutine(m_AfterShow);
    }
    m_AfterShow = StartRoutine(AfterShow());

    const float height = FitToCanvas(windowContainer.Get());
    // The particles grow with the canvas: a height of 1620 gives 1620 / 1080 = 1.5.
    particleMultiplier = height / kParticleCanvasHeight;
    // Written as a negated comparison so that a NaN is caught along with zero and negative values;
    // all of them fall back to the unscaled size.
    if (!(particleMultiplier > 0.0f)) {
        particleMultiplier = 1.0f;
    }
    UpdateUIElementParticleScale();

    if (m_Data) {
        m_Data->PreloadLeaderboardData(nullptr);
    }
    // Joining comes before the direct call, because that call may leave the tick again at once.
    // The call itself fills the timers without a second's wait.
    JoinPerSecond(&Self::PerSecondUpdate);
    PerSecondUpdate();
}

void Self::Hide() { LeavePerSecond(); }

bool Self::FirstTabWanted() const { return m_Data && m_Data->IsActiveAndNotCollected(); }

void Self::SetTabStates(bool firstSelected) {
    using State = TargetUIBehaviour::State;
    if (TargetUIBehaviour* first = tabDescriptionTargetUI.Get()) {
        first->SetState(firstSelected ? State::Selected : State::Normal);
    }
    if (TargetUIBehaviour* second = tabLeaderboardTargetUI.Get()) {
        second->SetState(firstSelected ? State::Normal : State::Selected);
    }
}

bool Self::isAfterShowRunning() const { return engine::RoutineScheduler::IsRunning(m_AfterShow); }

// The tabs' highlights are put on the wrong way round for a moment and then
// right, so that the highlight animates in as the window opens.
engine::Routine Self::AfterShow() {
    // The body can be destroyed during any wait, so the reference is tested after each one before
    // a member is touched.
    const engine::Ref<Self> self(this);
    bool first = FirstTabWanted();
    co_await engine::NextFrame();
    if (!self) {
        co_return;
    }
    SetTabStates(!first);
    co_await engine::WaitFrames(2);
    if (!self) {
        co_return;
    }
    // Asked again, since the contest may have ended or been collected during the frames waited.
    first = FirstTabWanted();
    SetTabStates(first);
    co_await engine::WaitForSeconds(kAfterShowTail);
}

void Self::UpdateUIElements(bool fromStartShow) {
    // Goes first: it refreshes the bar, the chests and the leaderboard's state, on which a tab
    // selected below may draw.
    UpdateWindowAfterCheckMilestones();
    const bool active = m_Data && m_Data->IsActiveAndNotCollected();
    const bool due = m_Data && m_Data->IsNeedShowResults();
    const bool loaded = m_Data && m_Data->IsLoadedResults();
    const bool descriptionShown = panelDescription && panelDescription->activeSelf();
    // Opening the window on an active contest starts on the description; a later refresh keeps the
    // tab the player is on. With no active contest the leaderboard is chosen either way.
    SelectTab(active && (fromStartShow || descriptionShown));
    SetLocalisedText(LabelOf(showButton.Get()),
                     Visiting() ? "TRAVEL_TO_HOME_BUTTON" : "POSTMAN_WINDOW_BUTTON_ORDER_BOARD");
    SetTakesTaps(helpButton.Get(), !due);
    SetShown(bottomPanel.Get(), !due);
    SetShown(completeEventButton.Get(), loaded);
    // Has to follow SelectTab, which makes one of the two tabs tappable; here both are locked, so
    // the player stays on the leaderboard.
    if (!active) {
        SetTakesTaps(tabDescription.Get(), false);
        SetTakesTaps(tabLeaderboard.Get(), false);
    }
}

void Self::SelectTab(bool isFirstTabActive) {
    // Read before the panels are switched below, as it tells a real change to the description from
    // a mere refresh.
    const bool descriptionWasShown = panelDescription && panelDescription->activeSelf();
    SetTabStates(isFirstTabActive);
    // The selected tab takes no taps; the other one does, so the two are never both open to taps
    // after this call.
    SetTakesTaps(tabDescription.Get(), !isFirstTabActive);
    SetTakesTaps(tabLeaderboard.Get(), isFirstTabActive);
    SetShown(panelDescription.Get(), isFirstTabActive);
    SetShown(characterImage.Get(), isFirstTabActive);
    SetShown(panelLeaderboard.Get(), !isFirstTabActive);
    if (!isFirstTabActive) {
        if (CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get()) {
            list->OnShowScrollRect();
        }
    } else if (!descriptionWasShown) {
        // The chest button's pulse is set again only when the description comes back into view,
        // not on each refresh.
        UpdateMilestoneButtonAnimation();
    }
}

void Self::ShowOrderBoardButtonClick() { GuideToPoints(CompetitionData::POSTMAN_POINT); }

void Self::PerSecondUpdate() {
    // A window put away by other means than its shell (the registry hiding
    // every window for a visit) stops counting here; its next show subscribes
    // again. The help panel only hides the main screen: the window goes on
    // counting behind it.
    const PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    if (shell == nullptr || !shell->gameObject().activeInHierarchy()) {
        LeavePerSecond();
        return;
    }
    // No record counts as no time left and takes the same path as a finished contest.
    const double left = m_Data ? LeftUntil(m_Data->endTime) : 0.0;
    if (left > 0) {
        BuiltInLook::SetText(timerTimeText.Get(), MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
        const double now = ServerNow();
        // While the day runs only its countdown is rewritten. At its end the panel is asked for
        // the next day, whose countdown begins on a later tick.
        if (m_activeItem && now < m_activeItem->endTime) {
            BuiltInLook::SetText(descriptionTimerText.Get(),
                                 MainManager::SecondsAuto2MaxNoLeadingZeroes(m_activeItem->endTime - now));
        } else {
            UpdateDescriptionPanel();
        }
        return;
    }
    SetLocalisedText(timerTimeText.Get(), "POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT");
    SetShown(showButton.Get(), false);
    // Repeated each second after the end, since this is how the window notices that the results
    // have become due or have loaded.
    UpdateUIElements(false);
    // With the results loaded nothing more is left to wait for, and the tick is given up.
    if (m_Data && m_Data->IsLoadedResults()) {
        LeavePerSecond();
    }
}

void Self::UpdateWindowAfterCheckMilestones() {
    UpdateProgress();
    UpdateMilestoneChestElements();
    // The list gets its record before it is shown below, so it does not appear with the data of an
    // earlier one.
    if (CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get()) {
        list->SetData(m_Data);
    }
    const bool opened = m_Data && m_Data->IsFirstMilestoneCollected();
    const bool due = m_Data && m_Data->IsNeedShowResults();
    const bool loaded = m_Data && m_Data->IsLoadedResults();
    // Loading counts only if the template has a panel to show it; without one the list stays
    // visible while the results are on their way.
    const bool loading = due && !loaded && loadingPanel;
    // One of three views is shown: the block until the first chest is collected, then the loading
    // panel while results are fetched, otherwise the list.
    SetShown(leaderboardScrollRect.Get(), opened && !loading);
    SetShown(panelLeaderboardBlock.Get(), !opened);
    SetShown(loadingPanel.Get(), opened && loading);
    UpdateDescriptionPanel();
}

void Self::UpdateProgress() {
    const std::shared_ptr<CompetitionChestMilestoneData> milestone =
        m_Data ? m_Data->GetCurrentChestMilestone() : nullptr;
    const int points = m_Data ? m_Data->GetPointsCountFromProfile() : 0;
    CountUIBehaviour* bar = pointsCountUI.Get();
    bool shown = true;
    // Without a milestone there is nothing to open or to measure, so the chest panel is closed and
    // both bar and button are hidden.
    if (!milestone) {
        CloseChestsPanel();
        if (bar != nullptr) {
            bar->SetValue(0);
        }
        shown = false;
    } else if (milestone->isMilestoneRewardCollected) {
        // The current milestone is already collected: the bar is left full, but it is hidden
        // together with the button.
        CloseChestsPanel();
        if (bar != nullptr) {
            bar->SetMax(milestone->needPoints);
            bar->SetValue(milestone->needPoints);
        }
        shown = false;
    } else if (points < milestone->totalMaxPoints) {
        // The bar counts within the milestone's own step: with totals from 100 to 150 and
        // needPoints 50, 120 points read as 20 of 50.
        if (bar != nullptr) {
            bar->SetMax(milestone->needPoints);
            bar->SetValue(points - milestone->totalMinPoints);
        }
    } else {
        // Points beyond the milestone are not shown: the bar stops at a full step until the chest
        // is taken.
        if (bar != nullptr) {
            bar->SetMax(milestone->needPoints);
            bar->SetValue(milestone->needPoints);
        }
    }
    // The strip's pulse: on while the chest can be opened, still otherwise.
    UpdateMilestoneButtonAnimation();
    SetShown(openMilestoneButton.Get(), shown);
    SetShown(bar, shown);
}

void Self::UpdateDescriptionPanel() {
    // After the last day GetCurrentItem keeps returning that day, and the tick asks again each
    // second. If the ended day on show is still the same one, no new step is started and the icon
    // is not reloaded.
    if (m_ShownDayEnded && m_Data && m_activeItem) {
        const std::optional<EventTaskItem> day = m_Data->GetCurrentItem();
        if (day && day->dayIndex == m_activeItem->dayIndex && day->endTime == m_activeItem->endTime &&
            day->iconSname == m_activeItem->iconSname) {
            return;
        }
    }
    // Each request takes a higher number, which marks the steps still waiting for their icon as
    // outdated.
    const std::uint64_t serial = ++m_DayStepSerial;
    const engine::RoutineHandle started = StartRoutine(DayPanelStep(serial));
    (void)started;
}

engine::Routine Self::DayPanelStep(std::uint64_t serial) {
    const engine::Ref<Self> self(this);
    const std::optional<EventTaskItem> day = m_Data ? m_Data->GetCurrentItem() : std::nullopt;
    if (!day) {
        co_return;
    }
    // Set before the icon is awaited, so the next tick already counts down the new day and does
    // not start yet another step.
    m_activeItem = day;
    ++m_PendingDaySteps;
    if (activeItemImage) {
        co_await MainManagerSprites::LoadSpriteIconAsync(day->iconSname, activeItemImage, kBundle, false);
    }
    if (!self) {
        // Returns without lowering the count, because the counter is gone along with the body.
        co_return;
    }
    // Lowered before the serial is tested, so that an outdated step is counted out as well.
    --m_PendingDaySteps;
    // A newer step has started during the load and will write the texts; this one must not
    // overwrite them with an older day.
    if (serial != m_DayStepSerial) {
        co_return;
    }
    ++m_DayPanelRedraws;
    BuiltInLook::SetText(descriptionDayText.Get(), LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_DAY_TEXT", day->dayIndex));
    // Only an ended day gets its text here; the countdown of a running day is written by
    // PerSecondUpdate.
    m_ShownDayEnded = day->endTime < ServerNow();
    if (m_ShownDayEnded) {
        SetLocalisedText(descriptionTimerText.Get(), "POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT");
    }
}

void Self::AnimateShowButton() {
    if (engine::Animation* animation = showButtonAnimation.Get()) {
        animation->Play();
    }
}

// --- the chest panel: the shared strip, with this window's milestone, badge and follow-up ---

void Self::ShowChestsPanel() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->ShowChestsPanel();
    }
}

void Self::CloseChestsPanelClick() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->CloseChestsPanelClick();
    }
}

void Self::CloseChestsPanel() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->CloseChestsPanel();
    }
}

void Self::ShuffleChestsButtonClick() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->ShuffleChestsButtonClick();
    }
}

void Self::SelectedChestClick(int index) {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->SelectedChestClick(index);
    }
}

std::optional<MainManager::Item> Self::GetMilestoneRewardItem(int index) {
    ChestMilestoneStrip* strip = chestStrip.Get();
    // A template without a strip gives no reward item, just as the other chest calls here then do
    // nothing.
    return strip != nullptr ? strip->GetMilestoneRewardItem(index) : std::nullopt;
}

void Self::UpdateMilestoneChestElements() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        // Ends with OnChestElementsUpdated: the postman's badge follows.
        strip->UpdateMilestoneChestElements();
    }
}

void Self::UpdateMilestoneButtonAnimation() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->UpdateMilestoneButtonAnimation();
    }
}

void Self::UpdateUIElementParticleScale() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        // The strip keeps its own copy of the factor and needs it before it rescales its
        // particles.
        strip->particleMultiplier = particleMultiplier;
        strip->UpdateUIElementParticleScale();
    }
}

void Self::ResetMilestonePanelShowCoroutine() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->ResetMilestonePanelShowCoroutine();
    }
}

void Self::ResetChestShuffleCoroutine() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->ResetChestShuffleCoroutine();
    }
}

void Self::OnWindowContainerHide() {
    ResetMilestonePanelShowCoroutine();
    ResetChestShuffleCoroutine();
}

void Self::OnWindowContainerShow() { UpdateMilestoneButtonAnimation(); }

std::shared_ptr<CompetitionData> Self::GetChestStripData() const { return m_Data; }

std::shared_ptr<CompetitionChestMilestoneData> Self::GetCurrentChestMilestone() const {
    return m_Data ? m_Data->GetCurrentChestMilestone() : nullptr;
}

engine::RectTransform* Self::GetChestStripWindowContainer() const { return windowContainer.Get(); }

void Self::OnChestElementsUpdated() { PostmanBehaviour::CheckIconState(); }

void Self::OnChestsPanelShow() {
    // The order board button stops pulsing while the chest panel is open, so it does not compete
    // for attention.
    if (engine::Animation* animation = showButtonAnimation.Get()) {
        animation->Stop();
    }
}

void Self::OnChestsPanelClosed(bool /*byClick*/) { UpdateMilestoneButtonAnimation(); }

void Self::OnMilestoneRewardEnd(const CompetitionChestMilestoneData& milestone) {
    // Once results are due, the whole window is refreshed instead, whichever chest was opened; the
    // tab choice and the buttons follow from that.
    if (m_Data && m_Data->IsNeedShowResults()) {
        CloseChestsPanel();
        UpdateUIElements(false);
        return;
    }
    // Position 0 is the first milestone in the list; later chests just close the panel and stay on
    // the current tab.
    if (milestone.orderInList != 0) {
        CloseChestsPanel();
    } else {
        // The first chest opens the leaderboard to the player: it is sorted
        // at once and its tab shown.
        if (m_Data) {
            // Sorted before the tab is switched, so that the list is already in order when
            // SelectTab shows it.
            m_Data->SortLeaderboard(true, false);
        }
        CloseChestsPanel();
        SelectTab(false);
    }
    // Runs for both cases above: the bar moves on to the next milestone, and after the first chest
    // the leaderboard's block gives way to the list.
    UpdateWindowAfterCheckMilestones();
}
