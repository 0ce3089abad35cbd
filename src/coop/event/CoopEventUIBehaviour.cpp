/*
 * Runs the co-op event window: it picks which panel is on view, keeps the tab buttons, badges and
 * side panel in step with the event records, and refreshes the countdown every frame. Initialize
 * wires the handlers once; after that OnShow or a tab click reads the current and previous
 * records, decides on a tab and hands it to selectedTab, which swaps the panels and refills the
 * new one. The records are shared statics of CoopEventBehaviour, so each method fetches them anew
 * and has to cope with null. Update watches for a state change after the end time, and
 * OnUpdateEventData redraws when new data comes in. OnHidden puts the selection back to None,
 * which lets the next OnShow fill a panel afresh.
 */
#include "src/coop/event/CoopEventUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpInfoPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLoadingUIBehaviour.h"
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"
#include "src/coop/event/CoopEventNoEventPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTaskCompleteUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventWindowLook.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopWindowScale.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using coop_event::Now;
using Tab = CoopEventUIBehaviour::SelectedTab;
using EventState = CoopEventBehaviour::EventState;
using Data = CoopEventBehaviour::Data;

// Both helpers hand out a raw pointer into a shared static holder, null when there is no record.
// Use it within the call that fetched it and don't store it, since the holder may be given another
// record later.
Data* CurrentRecord() { return CoopEventBehaviour::data.get(); }
Data* PreviousRecord() { return CoopEventBehaviour::prevData.get(); }

// The previous event stays on display from its end until its hide time.
bool PreviousDisplayed() {
    // Both bounds are strict. With an end time of 1000 and a hide time of 4600, the previous event
    // is displayed at 1001 and at 4599, but not at 1000 or 4600.
    const Data* previous = PreviousRecord();
    return previous != nullptr && previous->endTime < Now() && Now() < previous->hideEventTime;
}

// The record whose race and milestones the window shows: the previous one
// while it is displayed after its end, else the current one.
Data* DisplayedRecord() { return PreviousDisplayed() ? PreviousRecord() : CurrentRecord(); }

// Gives -1 without membership data, so a test for an id below 1 covers both no data and an id of
// 0.
int RecordedCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership != nullptr ? membership->coopId : -1;
}

// The result can be null for two reasons, no membership data or no current coop in it, and callers
// treat both alike.
CoopHouseBehaviour::CoopDataPtr MyCoop() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership != nullptr ? membership->CurrentCoop() : nullptr;
}

// The cast gives null when the button's graphic is of another type, so SetState quietly skips such
// a button and selectedTab simply has no visual to mark.
TargetUIBehaviour* TargetOf(const engine::Button* button) {
    return button != nullptr ? dynamic_cast<TargetUIBehaviour*>(button->targetGraphic()) : nullptr;
}

void SetState(const engine::Button* button, TargetUIBehaviour::State state) {
    if (TargetUIBehaviour* target = TargetOf(button)) {
        target->SetState(state);
    }
}

void SetInteractable(engine::Button* button, bool value) {
    if (button != nullptr) {
        button->SetInteractable(value);
    }
}

void SetCaption(engine::Button* button, const char* key) {
    if (button != nullptr) {
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText(key));
    }
}

// A Ref that is not set is skipped, which lets ShowPanels and UpdateEventPanel name every panel
// without checking which of them were built.
template <typename T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) {
        component->gameObject().SetActive(shown);
    }
}

// The text is written even when the badge is being hidden, so a badge for a count of 0 carries "0"
// while it is out of sight.
void ShowBadge(engine::RectTransform* badge, bool shown, const std::string& text) {
    if (badge == nullptr) {
        return;
    }
    badge->gameObject().SetActive(shown);
    BuiltInLook::SetText(badge->gameObject().GetComponentInChildren<engine::Text>(true), text);
}

// The ranking reward waits for this player in that record.
bool RankingRewardWaits(Data& record, const CoopEventLadderRewardPanelUIBehaviour* panel) {
    // All the conditions must hold together. The last one drops the reward while a collect request
    // is waiting for its answer, so the reward panel is not offered a second time in between; a
    // null panel counts as no request pending.
    return record.state() == EventState::Rewarding && record.m_IsGroupInited && record.IsParticipated() &&
           !record.isEventRewardCollected() && record.CanEventRankingRewardForCoop() &&
           (panel == nullptr || !panel->isWaitCollectRewardResponse);
}

}  // namespace

// The UI manager holds the window as a plain BaseUIBehaviour, so this component is looked up on
// the same game object. The result is null when the manager or the window does not exist.
CoopEventUIBehaviour* CoopEventUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopEventUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CoopEventUIBehaviour>() : nullptr;
}

const std::array<engine::Color, 4>& CoopEventUIBehaviour::buttonLeagueColorList() {
    // Channels are given as fractions of 255, so 239 becomes about 0.937. The array is a
    // function-local static, which keeps the returned reference valid after the call.
    static const std::array<engine::Color, 4> colours = {
        engine::Color{239.0f / 255.0f, 167.0f / 255.0f, 0.0f, 1.0f},
        engine::Color{129.0f / 255.0f, 85.0f / 255.0f, 162.0f / 255.0f, 1.0f},
        engine::Color{80.0f / 255.0f, 180.0f / 255.0f, 165.0f / 255.0f, 1.0f},
        engine::Color{127.0f / 255.0f, 188.0f / 255.0f, 128.0f / 255.0f, 1.0f},
    };
    return colours;
}

// Asks for the window, with an optional tab to open on. The wish is stored on the existing window
// before anything is shown, because OnShow reads it. Tab::None leaves an earlier wish as it is,
// and without an existing window the wish is dropped and OnShow chooses by event state.
void CoopEventUIBehaviour::Show(SelectedTab tab) {
    CoopEventUIBehaviour* window = Current();
    if (window != nullptr && tab != Tab::None) {
        window->m_SelectedTabDelayed = tab;
    }
    // A league change waiting is shown first; its window asks for this one
    // when it closes, with the delayed tab still set.
    if (CoopHouseBehaviour::CoopLeague::CheckShowChangeLeagueWindow()) {
        return;
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(kWindowName);
    }
}

void CoopEventUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    CoopEventWindowLook::Build(window, *this);
    window.UpdateVisuals();
}

// Whichever of PreInitialize and Initialize comes first builds the look. A set eventTimeText is
// the sign that the widgets are there, so the later call skips the build.
void CoopEventUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!eventTimeText) {
        BuildLook(window);
    }
}

void CoopEventUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!eventTimeText) {
        BuildLook(window);
    }
    // The look may leave this reference empty, so the panel is searched for among the children.
    // This has to come before InitializePanels, which passes over a panel that is not set.
    if (!taskListPanel) {
        taskListPanel = gameObject().GetComponentInChildren<CoopEventTaskListPanelUIBehaviour>(true);
    }
    // A repeated Initialize still refreshes baseUI and the task panel but stops here. Without the
    // flag every handler would be subscribed twice, and one click would run its action two times.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    WireButtons(window);
    InitializePanels();
    // Short screens get a smaller body, so the tabs and the event panel stay on them.
    CoopWindowScale::Apply(windowPanel.Get());
}

void CoopEventUIBehaviour::WireButtons(BaseUIBehaviour& window) {
    const engine::Ref<CoopEventUIBehaviour> self(this);
    // Subscribes a member function to a button and keeps the subscription in m_Subscriptions. The
    // stored handler goes through the Ref and tests it at click time instead of relying on the raw
    // this pointer, which is used only while wiring.
    const auto on = [this, self](engine::Button* button, void (CoopEventUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (CoopEventUIBehaviour* w = self.Get()) {
                    (w->*action)();
                }
            }));
        }
    };
    if (engine::Button* back = window.backButton.Get()) {
        const engine::Ref<BaseUIBehaviour> base(&window);
        m_Subscriptions.push_back(back->onClick().Subscribe([base] {
            if (BaseUIBehaviour* w = base.Get()) {
                w->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (CoopEventUIBehaviour* w = self.Get()) {
            w->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.ShowCallback.Subscribe([] { MainManager::block_curtain_hide = false; }));
    // The ranking and result windows lie over this one and are separate windows, so they must be
    // closed along with it or they would stay on screen alone.
    m_Subscriptions.push_back(window.HideAction.Subscribe([] {
        UIManager* ui = UIManager::Singleton();
        if (ui == nullptr) {
            return;
        }
        for (BaseUIBehaviour* over : {ui->coopEventUserRankingUI.Get(), ui->coopEventResultWindowUI.Get()}) {
            if (over != nullptr && over->isActive()) {
                over->Hide();
            }
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (CoopEventUIBehaviour* w = self.Get()) {
            w->OnHidden();
        }
    }));
    // The captions are fetched once, during wiring. A text that changes later does not reach the
    // buttons through this code.
    SetCaption(tasksTabButton.Get(), "COOP_EVENT_WINDOW_TAB_TASK_LIST");
    SetCaption(derbyTabButton.Get(), "COOP_EVENT_WINDOW_TAB_DERBY");
    SetCaption(milestoneRewardsTabButton.Get(), "COOP_EVENT_WINDOW_TAB_MILESTONES");
    SetCaption(leagueStatusTabButton.Get(), "COOP_EVENT_WINDOW_TAB_EVENT_LEAGUE");
    SetCaption(leaderboardTabButton.Get(), "COOP_EVENT_WINDOW_TAB_EVENT_LEADERBOARD");
    // A server that wants the window read-only blocks the five tabs; the
    // help and the ranking stay.
    const auto& settings = MainManager::settings;
    // Missing settings count as not blocked. The flag is read once, at wiring time, and it holds
    // back just the click handlers: OnShow and other code can still move the window to any tab.
    if (settings == nullptr || !settings->coop_event_block_all_tabs) {
        on(tasksTabButton.Get(), &CoopEventUIBehaviour::OnClickToTaskListTab);
        on(derbyTabButton.Get(), &CoopEventUIBehaviour::OnClickToDerbyTab);
        on(milestoneRewardsTabButton.Get(), &CoopEventUIBehaviour::OnClickToMilestonesTab);
        on(leagueStatusTabButton.Get(), &CoopEventUIBehaviour::OnClickToLeagueStatusTab);
        on(leaderboardTabButton.Get(), &CoopEventUIBehaviour::OnClickToLeaderboardTab);
    }
    on(infoButton.Get(), &CoopEventUIBehaviour::OnClickToInfoButton);
    if (engine::Button* ranking = coopUsersRankingButton.Get()) {
        m_Subscriptions.push_back(ranking->onClick().Subscribe([] {
            UIManager* ui = UIManager::Singleton();
            if (BaseUIBehaviour* rankingWindow = ui != nullptr ? ui->coopEventUserRankingUI.Get() : nullptr) {
                rankingWindow->Show();
            }
        }));
    }
}

// Each panel may be absent and is then skipped. The call for the flag colours at the end is
// static, so it runs whichever panels exist.
void CoopEventUIBehaviour::InitializePanels() {
    if (taskListPanel) {
        taskListPanel->Initialize();
    }
    if (eventRankingRewardPanel) {
        eventRankingRewardPanel->Initialize();
    }
    if (milestonesPanel) {
        milestonesPanel->Initialize();
    }
    if (noEventPanel) {
        noEventPanel->Initialize();
    }
    if (leagueStatusPanel) {
        leagueStatusPanel->Initialize();
    }
    if (infoPanel) {
        infoPanel->Initialize();
    }
    if (leaderboardPanel) {
        leaderboardPanel->Initialize();
    }
    if (loadingPanel) {
        loadingPanel->Initialize();
    }
    CoopEventDerbyAnimatedElementUIBehaviour::InitFlagColors();
}

// --- choosing and switching the panel ------------------------------------

void CoopEventUIBehaviour::OnShow() {
    // Chooses the opening tab in order of priority: no record, a delayed tab, an active event, no
    // coop, a waiting ranking reward, and otherwise the no-event text. The buttons and badges are
    // drawn afterwards, because selectedTab does not touch the badges.
    Data* record = CurrentRecord();
    if (record == nullptr) {
        selectedTab(Tab::NoEvent);
        UpdateDerbyTabButton(false);
        UpdateMilestoneTabButton(false);
        UpdateEventPanel();
        UpdateEventRewardIndicator();
        UpdateMilestoneIndicator();
        return;
    }
    // The task is held by shared pointer before any tab is switched, so the same task is still at
    // hand for the completion display at the end, whatever the panels do meanwhile.
    const std::shared_ptr<CoopEventBehaviour::EventTask> task = record->currentUserTask();
    // True for a finished task whose points have not been animated yet. It sends an active event
    // to the derby tab ahead of the task list.
    const bool pointsToShow = task != nullptr && task->completedTime > 0 && !task->isAnimatedAddPoints;
    // A delayed tab wins over the event state. It is not cleared here but in OnHidden, so showing
    // the window again without hiding it leads to the same tab.
    if (m_SelectedTabDelayed != Tab::None) {
        selectedTab(m_SelectedTabDelayed);
    } else if (record->CurrentEventState() == EventState::Active) {
        if (pointsToShow) {
            OnClickToDerbyTab();
        } else if (record->IsParticipate()) {
            OnClickToTaskListTab();
        } else {
            // For a player who does not take part, the loading panel stands in until the tasks are
            // there; once they are, the no-event panel is the answer.
            selectedTab(record->isTasksInited ? Tab::NoEvent : Tab::LoadingData);
        }
    } else if (RecordedCoopId() < 1) {
        selectedTab(Tab::NoEvent);
    } else if (record->state() == EventState::Rewarding) {
        selectedTab(RankingRewardWaits(*record, eventRankingRewardPanel.Get()) ? Tab::EventRankingReward
                                                                                : Tab::NoEvent);
    } else {
        selectedTab(Tab::NoEvent);
    }
    UpdateDerbyTabButton(false);
    UpdateMilestoneTabButton(false);
    UpdateEventPanel();
    UpdateEventRewardIndicator();
    UpdateMilestoneIndicator();
    if (pointsToShow) {
        CoopEventTaskCompleteUIBehaviour::Set(task);
    }
    record->CheckCurrentTask();
    // Remembers the state this opening was based on, so that Update reacts to later changes and
    // not to the state already on display.
    lastEventState = record->state();
}

void CoopEventUIBehaviour::OnHidden() {
    // Going back to None matters because selectedTab returns early for an unchanged tab: without
    // it, reopening on the same tab would skip the refill and show old contents.
    selectedTab(Tab::None);
    m_SelectedTabDelayed = Tab::None;
    if (derbyPanel) {
        derbyPanel->UnloadLineBackgrounds();
    }
}

// Exactly the panel that matches the value is switched on and the others off. Tab::None matches no
// panel, so it hides them all.
void CoopEventUIBehaviour::ShowPanels(SelectedTab value) {
    SetShown(derbyPanel, value == Tab::Derby);
    SetShown(eventRankingRewardPanel, value == Tab::EventRankingReward);
    SetShown(taskListPanel, value == Tab::TasksList);
    SetShown(milestonesPanel, value == Tab::MilestoneRewards);
    SetShown(noEventPanel, value == Tab::NoEvent);
    SetShown(leagueStatusPanel, value == Tab::LeagueStatus);
    SetShown(infoPanel, value == Tab::Info);
    SetShown(leaderboardPanel, value == Tab::Leaderboard);
    SetShown(loadingPanel, value == Tab::LoadingData);
}

// Central switch for the window. Choosing the tab already selected redraws the buttons and goes no
// further, so its panel is not refilled; OnUpdateEventData calls the refill methods itself for
// that reason.
void CoopEventUIBehaviour::selectedTab(SelectedTab value) {
    // On a real switch the argument is true, so the old tab's button is drawn as not selected.
    // Otherwise m_SelectedTab, which still holds the old tab at this point, would keep it
    // highlighted.
    UpdateTabButtons(value != m_SelectedTab);
    if (value == m_SelectedTab) {
        return;
    }
    if (m_SelectedTab != Tab::None) {
        // UpdateTabButtons sets no visual state on the league status and leaderboard buttons, so
        // this step is what takes the highlight off them. A disabled visual is left alone, or a
        // blocked tab would look usable.
        if (TargetUIBehaviour* old = m_SelectedTabTargetUI.Get();
            old != nullptr && old->state() != TargetUIBehaviour::State::Disabled) {
            old->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    m_SelectedTabTargetUI = nullptr;
    if (Data* record = CurrentRecord()) {
        record->CurrentEventState();
    }
    // Starts from the last league, used for a player without a coop or league. With four leagues
    // listed, no coop gives 4, a league index of 2 gives 2, and an index of 0 falls back to 4
    // below. An empty list gives 0, which matches no background.
    int league = static_cast<int>(CoopHouseBehaviour::CoopLeague::leagueList.size());
    if (const auto coop = MyCoop(); coop != nullptr && coop->league != nullptr) {
        league = coop->league->index;
    }
    if (league < 1) {
        league = static_cast<int>(CoopHouseBehaviour::CoopLeague::leagueList.size());
    }
    ChangeLeagueBackground(league);
    if (derbyPanel) {
        derbyPanel->ResetPanel();
    }
    ShowPanels(value);
    engine::Button* visualOf = nullptr;
    switch (value) {
        case Tab::None:
            // The selection is stored before the side panel is redrawn, because UpdateEventPanel
            // reads it. No button belongs to None, so the highlighting below is skipped.
            m_SelectedTab = Tab::None;
            UpdateEventPanel();
            return;
        case Tab::Derby:
            visualOf = derbyTabButton.Get();
            UpdateDerbyTab();
            break;
        case Tab::TasksList:
            visualOf = tasksTabButton.Get();
            UpdateTaskListTab();
            break;
        case Tab::MilestoneRewards:
            visualOf = milestoneRewardsTabButton.Get();
            UpdateMilestonesTab();
            break;
        case Tab::EventRankingReward:
            // The ranking reward has no button of its own and highlights the derby one, whose
            // click handler is what leads to it.
            visualOf = derbyTabButton.Get();
            UpdateEventRankingTab();
            break;
        case Tab::LeagueStatus:
            visualOf = leagueStatusTabButton.Get();
            UpdateLeagueStatusTab();
            break;
        case Tab::Leaderboard:
            visualOf = leaderboardTabButton.Get();
            UpdateLeaderboardTab();
            break;
        case Tab::NoEvent:
            UpdateNoEventTab();
            break;
        case Tab::LoadingData:
            UpdateLoadingTab();
            break;
        case Tab::Info:
            UpdateInfoTab();
            break;
        default:
            break;
    }
    // For the no-event, loading and info panels visualOf is still null, so the target becomes null
    // and no tab is highlighted.
    m_SelectedTabTargetUI = TargetOf(visualOf);
    if (TargetUIBehaviour* visual = m_SelectedTabTargetUI.Get()) {
        visual->SetState(TargetUIBehaviour::State::Selected);
    }
    // Set after the refill, so the refill methods above run while m_SelectedTab still names the
    // old tab. It must come before UpdateEventPanel, which hides the points and the ranking button
    // on the leaderboard tab.
    m_SelectedTab = value;
    UpdateEventPanel();
}

// --- tab clicks ---------------------------------------------------------

void CoopEventUIBehaviour::OnClickToDerbyTab() {
    Data* current = CurrentRecord();
    if (current == nullptr) {
        selectedTab(Tab::NoEvent);
        return;
    }
    // The dereference relies on the check above: DisplayedRecord returns either a previous record
    // it has tested or the current one, which is not null here.
    Data& event = *DisplayedRecord();
    if (RankingRewardWaits(event, eventRankingRewardPanel.Get())) {
        selectedTab(Tab::EventRankingReward);
    } else if (event.m_IsGroupInited) {
        selectedTab(Tab::Derby);
    } else if (event.state() == EventState::Active && !event.isTasksInited) {
        selectedTab(Tab::LoadingData);
    } else {
        selectedTab(Tab::NoEvent);
    }
}

void CoopEventUIBehaviour::OnClickToTaskListTab() {
    Data* current = CurrentRecord();
    const bool active = current != nullptr && current->state() == EventState::Active;
    if (active && current->IsParticipate()) {
        selectedTab(Tab::TasksList);
    } else if (active && !current->isTasksInited) {
        // Testing active first also guards the pointer, since active can be true only with a
        // current record.
        selectedTab(Tab::LoadingData);
    } else {
        selectedTab(Tab::NoEvent);
    }
}

void CoopEventUIBehaviour::OnClickToMilestonesTab() {
    Data* current = CurrentRecord();
    if (current == nullptr) {
        selectedTab(Tab::NoEvent);
        return;
    }
    Data& event = *DisplayedRecord();
    // State and participation come from the current record, while the group flag comes from the
    // displayed one, which can be the previous event. In the rewarding state at least one
    // milestone reward must be available; with a count of 0 the click ends on the no-event panel.
    switch (current->state()) {
        case EventState::Rewarding:
            if (current->IsParticipated() && current->GetAvailableMilestoneRewardCount() >= 1 &&
                event.m_IsGroupInited) {
                selectedTab(Tab::MilestoneRewards);
            } else {
                selectedTab(Tab::NoEvent);
            }
            break;
        case EventState::Active:
            if (current->IsParticipate() && event.m_IsGroupInited) {
                selectedTab(Tab::MilestoneRewards);
            } else if (!current->isTasksInited) {
                selectedTab(Tab::LoadingData);
            } else {
                selectedTab(Tab::NoEvent);
            }
            break;
        default:
            selectedTab(Tab::NoEvent);
            break;
    }
}

void CoopEventUIBehaviour::OnClickToLeagueStatusTab() { selectedTab(Tab::LeagueStatus); }
void CoopEventUIBehaviour::OnClickToLeaderboardTab() { selectedTab(Tab::Leaderboard); }
void CoopEventUIBehaviour::OnClickToInfoButton() { selectedTab(Tab::Info); }

void CoopEventUIBehaviour::ShowResults() {
    if (const Data* current = CurrentRecord(); current != nullptr && current->m_IsGroupInited) {
        selectedTab(Tab::Derby);
    }
}

void CoopEventUIBehaviour::ReturnFromEventRankingRewardPanel() {
    // Moves off the reward panel first and then redraws the derby badge, because switching tabs
    // leaves the badges unchanged.
    selectedTab(Tab::NoEvent);
    UpdateEventRewardIndicator();
}

// --- tab buttons ----------------------------------------------------------

void CoopEventUIBehaviour::UpdateTabButtons(bool ignoreSelectedTab) {
    // The sibling index fixes the order of the buttons under their parent. A missing button leaves
    // its number unused, so the others keep their places relative to each other.
    engine::Button* order[] = {tasksTabButton.Get(), derbyTabButton.Get(), milestoneRewardsTabButton.Get(),
                               leagueStatusTabButton.Get(), leaderboardTabButton.Get()};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        if (order[i] != nullptr) {
            order[i]->gameObject().SetSiblingIndex(i);
        }
    }
    UpdateTasksTabButton(ignoreSelectedTab);
    UpdateDerbyTabButton(ignoreSelectedTab);
    UpdateMilestoneTabButton(ignoreSelectedTab);
    // Undoes the lock that UpdateLoadingTab puts on this button; the three calls above settle the
    // other tabs from the event state.
    SetInteractable(leagueStatusTabButton.Get(), true);
    // Just three buttons are switched on here. Whether league status or leaderboard is visible
    // depends on the league and is decided in ChangeLeagueBackground.
    for (engine::Button* button : {tasksTabButton.Get(), derbyTabButton.Get(), milestoneRewardsTabButton.Get()}) {
        if (button != nullptr) {
            button->gameObject().SetActive(true);
        }
    }
}

void CoopEventUIBehaviour::UpdateTasksTabButton(bool ignoreSelectedTab) {
    engine::Button* button = tasksTabButton.Get();
    // Without a record the button stays clickable, and a click then ends on the no-event panel.
    SetInteractable(button, true);
    const Data* current = CurrentRecord();
    if (current == nullptr) {
        return;
    }
    if (current->state() == EventState::Active && current->isTasksInited && current->IsParticipate()) {
        SetInteractable(button, true);
        // The highlight needs both parts: the tab is the selected one and the caller has not asked
        // to ignore the selection, as selectedTab does in the middle of a switch.
        SetState(button, !ignoreSelectedTab && m_SelectedTab == Tab::TasksList ? TargetUIBehaviour::State::Selected
                                                                                : TargetUIBehaviour::State::Normal);
    } else {
        SetInteractable(button, false);
        SetState(button, TargetUIBehaviour::State::Disabled);
    }
}

void CoopEventUIBehaviour::UpdateDerbyTabButton(bool ignoreSelectedTab) {
    engine::Button* button = derbyTabButton.Get();
    const Data* current = CurrentRecord();
    if (current == nullptr) {
        return;
    }
    const EventState state = current->state();
    // Nothing can be shown when an event is merely announced with no previous record, or when an
    // active event has no group yet. This comes before the test for the previous event, so an
    // active event without its group disables the tab even while the previous one is displayed.
    if ((state == EventState::Announcing && PreviousRecord() == nullptr) ||
        (state == EventState::Active && !current->m_IsGroupInited)) {
        SetInteractable(button, false);
        SetState(button, TargetUIBehaviour::State::Disabled);
    } else if (PreviousDisplayed()) {
        const bool loaded = PreviousRecord()->m_IsGroupInited;
        SetInteractable(button, loaded);
        // Selected takes precedence over the loaded flag, so the tab the player is on keeps its
        // highlight even if the previous event's group is not loaded.
        SetState(button, !ignoreSelectedTab && m_SelectedTab == Tab::Derby ? TargetUIBehaviour::State::Selected
                         : loaded                                          ? TargetUIBehaviour::State::Normal
                                                                           : TargetUIBehaviour::State::Disabled);
    } else {
        SetInteractable(button, true);
        SetState(button, !ignoreSelectedTab && m_SelectedTab == Tab::Derby ? TargetUIBehaviour::State::Selected
                                                                            : TargetUIBehaviour::State::Normal);
    }
}

void CoopEventUIBehaviour::UpdateMilestoneTabButton(bool ignoreSelectedTab) {
    engine::Button* button = milestoneRewardsTabButton.Get();
    Data* current = CurrentRecord();
    if (current == nullptr) {
        return;
    }
    const EventState state = current->state();
    if ((state == EventState::Announcing && PreviousRecord() == nullptr) ||
        (state == EventState::Active && !current->m_IsGroupInited)) {
        SetInteractable(button, false);
        SetState(button, TargetUIBehaviour::State::Disabled);
        // Leaves before the participation tests, whose result would otherwise overwrite the
        // disabled state just set.
        return;
    }
    bool interactable = false;
    // While the previous event is displayed, the tab is worth opening just for rewards that can
    // still be taken from it; otherwise taking part in the current event is enough.
    if (PreviousDisplayed()) {
        Data& previous = *PreviousRecord();
        interactable = previous.m_IsGroupInited && previous.IsParticipated() &&
                       previous.GetAvailableMilestoneRewardCount() >= 1;
    } else {
        interactable = current->IsParticipate();
    }
    SetInteractable(button, interactable);
    SetState(button, !ignoreSelectedTab && m_SelectedTab == Tab::MilestoneRewards ? TargetUIBehaviour::State::Selected
                     : interactable                                               ? TargetUIBehaviour::State::Normal
                                                                                  : TargetUIBehaviour::State::Disabled);
}

// Leagues count from 1, so league 3 switches on the third background and a number outside 1 to 4
// switches on none. League 1 gets the leaderboard button in place of the league status one, so
// exactly one of the two is visible.
void CoopEventUIBehaviour::ChangeLeagueBackground(int league) {
    engine::Image* backgrounds[] = {backgroundLeague1.Get(), backgroundLeague2.Get(), backgroundLeague3.Get(),
                                    backgroundLeague4.Get()};
    for (int i = 0; i < 4; ++i) {
        if (backgrounds[i] != nullptr) {
            backgrounds[i]->gameObject().SetActive(i + 1 == league);
        }
    }
    const bool top = league == 1;
    if (leagueStatusTabButton) {
        leagueStatusTabButton->gameObject().SetActive(!top);
    }
    if (leaderboardTabButton) {
        leaderboardTabButton->gameObject().SetActive(top);
    }
}

// --- the event panel and the badges -------------------------------------

void CoopEventUIBehaviour::UpdateEventPanel() {
    if (MyCoop() == nullptr) {
        SetShown(currentCoopEventPanel, false);
        BuiltInLook::SetText(coopPointsText.Get(), "0");
        return;
    }
    SetShown(currentCoopEventPanel, true);
    Data* current = CurrentRecord();
    // Both ends count as running. The flag shortens the left part from 100 to 80 and brings up the
    // points panel.
    const bool running = current != nullptr && current->startTime <= Now() && Now() <= current->endTime;
    if (engine::RectTransform* left = currentCoopEventLeftSubPanel.Get()) {
        left->SetSizeDelta({left->sizeDelta().x, running ? 80.0f : 100.0f});
    }
    const bool leaderboard = m_SelectedTab == Tab::Leaderboard;
    SetShown(pointsPanel, running && !leaderboard);
    SetShown(coopUsersRankingButton, (current != nullptr || PreviousRecord() != nullptr) && !leaderboard);
    BuiltInLook::SetText(coopPointsText.Get(),
                         current != nullptr ? std::to_string(current->GetTotalCoopPointsIgnoreAnimatedTaskPoints())
                                            : std::string());
}

void CoopEventUIBehaviour::UpdateEventRewardIndicator() {
    Data* current = CurrentRecord();
    // Asks the same as RankingRewardWaits but without the pending request, and for the current
    // record alone. The badge therefore stays up while a collect request is on its way. There is
    // one ranking reward, hence the fixed "1".
    const bool shown = current != nullptr && current->state() == EventState::Rewarding &&
                       !current->isEventRewardCollected() && current->m_IsGroupInited && current->IsParticipated() &&
                       current->CanEventRankingRewardForCoop();
    ShowBadge(derbyIndicator.Get(), shown, "1");
}

void CoopEventUIBehaviour::UpdateMilestoneIndicator() {
    Data* current = CurrentRecord();
    const int count = current != nullptr ? current->GetAvailableMilestoneRewardCount() : 0;
    // A missing record gives a count of 0, so the first test fails and current is not dereferenced
    // while null.
    const bool shown = count >= 1 && current->state() == EventState::Rewarding;
    ShowBadge(milestoneIndicator.Get(), shown, std::to_string(count));
}

void CoopEventUIBehaviour::SetTimePanelWide(bool isWide) {
    // Runs every frame: a rectangle is marked changed only when it moves.
    const float width = isWide ? 400.0f : 235.0f;
    // Comparing floats exactly works here because the stored width is one of the same two
    // constants once this method has set it.
    if (engine::RectTransform* box = timePanel.Get(); box != nullptr && box->sizeDelta().x != width) {
        box->SetSizeDelta({width, box->sizeDelta().y});
    }
    if (engine::Button* ranking = coopUsersRankingButton.Get()) {
        // The button's graphic is what moves, from 310 to 476, to make room for the box growing
        // from 235 to 400. Change one pair of numbers and the other has to follow.
        if (engine::Graphic* graphic = ranking->targetGraphic()) {
            engine::RectTransform& rect = graphic->rectTransform();
            const float x = isWide ? 476.0f : 310.0f;
            if (rect.anchoredPosition().x != x) {
                rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
            }
        }
    }
}

void CoopEventUIBehaviour::CloseSmallWindows() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    // These two are held by their dialog component, so the window component that can hide them is
    // looked up on the same object. The ranking window below is already held as a BaseUIBehaviour.
    for (MessageDialogUIBehaviour* dialog : {ui->coopEventRequiredLevelUI.Get(), ui->messageDialogOverUI.Get()}) {
        BaseUIBehaviour* base = dialog != nullptr ? dialog->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
        if (base != nullptr && base->isActive()) {
            base->Hide();
        }
    }
    if (BaseUIBehaviour* ranking = ui->coopEventUserRankingUI.Get(); ranking != nullptr && ranking->isActive()) {
        ranking->Hide();
    }
}

// --- each frame -----------------------------------------------------------

void CoopEventUIBehaviour::Update() {
    BaseUIBehaviour* window = baseUI.Get();
    Data* current = CurrentRecord();
    // Stops while the window is hiding as well, so a state change during the closing does not ask
    // for the window again.
    if (window == nullptr || !window->isActive() || window->isHiding() || current == nullptr) {
        return;
    }
    // Clamped at zero: with an end time of 1000, the value is 10 at 990 and exactly 0 at 1010.
    // That makes the exact comparison with 0.0 further down reliable.
    const double left = std::max(0.0, current->endTime - Now());
    const bool running = current->startTime <= Now() && left > 0;
    const std::string shown = running ? MainManager::SecondsAuto2MaxNoLeadingZeroes(left)
                                      : LocalizationManager::GetText("COOP_EVENT_WINDOW_EVENT_IS_OVER_TEXT");
    // The countdown changes once a second at most: the text is fitted and
    // the panel laid out again only when it does.
    if (engine::Text* time = eventTimeText.Get(); time != nullptr && time->text() != shown) {
        BuiltInLook::SetText(time, shown);
    }
    // Outside the run the box holds the longer event-over text instead of a countdown, so it gets
    // the wide layout.
    SetTimePanelWide(!running);
    if (left != 0.0) {
        return;
    }
    const EventState state = current->CurrentEventState();
    // Once the end has passed this is reached every frame, so the comparison with the stored state
    // lets the work below run once per change. The new state is stored straight away for the same
    // reason.
    if (state == lastEventState) {
        return;
    }
    lastEventState = state;
    // False keeps the highlight on the selected tab, as nothing is being switched at this point.
    UpdateTabButtons(false);
    UpdateEventPanel();
    UpdateEventRewardIndicator();
    UpdateMilestoneIndicator();
    if (state == EventState::Rewarding) {
        // The window opens again on what the end brings: the ranking
        // reward, the league change or the no-event text.
        Show(Tab::None);
        CloseSmallWindows();
        window->Hide();
    }
}

// --- the panels' refills --------------------------------------------------

void CoopEventUIBehaviour::UpdateTaskListTab() {
    if (taskListPanel) {
        taskListPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateDerbyTab() {
    if (derbyPanel) {
        derbyPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateEventRankingTab() {
    if (eventRankingRewardPanel) {
        eventRankingRewardPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateMilestonesTab() {
    if (milestonesPanel) {
        milestonesPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateLeagueStatusTab() {
    if (leagueStatusPanel) {
        leagueStatusPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateLeaderboardTab() {
    if (leaderboardPanel) {
        leaderboardPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateNoEventTab() {
    if (noEventPanel) {
        noEventPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateInfoTab() {
    if (infoPanel) {
        infoPanel->Set();
    }
}
void CoopEventUIBehaviour::UpdateLoadingTab() {
    if (loadingPanel) {
        loadingPanel->Set();
    }
    // Locks these tabs while data is loading. It holds because selectedTab runs UpdateTabButtons
    // before this refill; the next UpdateTabButtons call sets them from the event state again.
    for (engine::Button* button : {tasksTabButton.Get(), derbyTabButton.Get(), milestoneRewardsTabButton.Get(),
                                   leagueStatusTabButton.Get()}) {
        SetInteractable(button, false);
    }
}

void CoopEventUIBehaviour::OnUpdateEventData() {
    const BaseUIBehaviour* window = baseUI.Get();
    // A closed window needs no redraw, since OnShow reads the records anew when it opens.
    if (window == nullptr || !window->isActive()) {
        return;
    }
    if (taskListPanel) {
        // The same event's newer record keeps the board's selection and its
        // requests in flight; another event (or the first) starts it over.
        const auto& shown = taskListPanel->currentEvent;
        const auto& model = CoopEventBehaviour::data;
        // The full refill needs the task tab open and a different event: ids 7 and 8 restart the
        // board, while 7 and 7 go to the lighter update. A missing record on either side counts as
        // different. With another tab open, the panel still gets the light update.
        if (m_SelectedTab == Tab::TasksList && (!shown || !model || shown->id != model->id)) {
            UpdateTaskListTab();
        } else {
            taskListPanel->OnUpdateEventData();
        }
    }
    if (milestonesPanel) {
        milestonesPanel->OnUpdateEventData();
    }
    // The derby panel has no light update here, so it is refilled in full, and just while it is on
    // view. selectedTab would not do this, as the tab has not changed.
    if (m_SelectedTab == Tab::Derby) {
        UpdateDerbyTab();
    }
    // The new data can change what the tabs, points and badges should show, so all of them are
    // redrawn, while the selected tab itself stays as it is.
    UpdateTabButtons(false);
    UpdateEventPanel();
    UpdateEventRewardIndicator();
    UpdateMilestoneIndicator();
}
