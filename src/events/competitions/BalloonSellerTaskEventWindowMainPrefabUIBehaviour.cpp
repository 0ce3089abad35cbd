/*
 * Runs the task event window: its tabs, task selection, reward claims, points counter and the
 * replacement of a finished or expired task pack. Rows and selection refer to tasks by index in a
 * pack, and UpdateTaskList decides which pack is on show. A claim credits the profile at once,
 * while the counter holds those points back until the flying reward lands. A refresh folds the
 * rows away, waits for the answer and shows the new pack; flags keep two from overlapping.
 * Initialize must come before OnStartShow, which resets the state of the previous showing.
 */
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerEventTask.h"
#include "src/events/competitions/BalloonSellerEventTaskPack.h"
#include "src/events/competitions/BalloonSellerTaskEventElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/EventTemplateFields.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using competitions::LabelOf;
using competitions::SetShown;
using TaskBody = BalloonSellerTaskEventWindowMainPrefabUIBehaviour;
using Row = BalloonSellerTaskEventElementUIBehaviour;

constexpr float kParticleCanvas = 1080.0f;
// A refresh flight's bend: its control point is left of and above the middle.
constexpr float kRefreshFlightBend = 100.0f;

double Clock() { return TimeManager::currentTime(); }

bool IsShown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

// Writes only on a change, so the once-a-second redraws leave an unchanged button alone.
void SetInteractable(engine::Button* button, bool value) {
    if (button != nullptr && button->interactable() != value) {
        button->SetInteractable(value);
    }
}

void SetKey(engine::Text* text, const char* key) {
    if (text != nullptr) {
        BuiltInLook::SetText(text, LocalizationManager::GetText(key));
    }
}

// A missing anchor gives the origin, so a flight without one starts or ends there instead of
// failing.
engine::Vector3 WorldOf(const engine::RectTransform* rect) {
    return rect != nullptr ? rect->position() : engine::Vector3{};
}

void SetScale(engine::Transform* transform, float scale) {
    if (transform != nullptr) {
        transform->SetLocalScale(engine::Vector3{scale, scale, scale});
    }
}

}  // namespace

// The flight easing starts as a smooth curve from 0 to 1, which a template's block may replace.
TaskBody::BalloonSellerTaskEventWindowMainPrefabUIBehaviour()
    : bonusFlyAnimationEasying(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

// Takes the payout order from the block by hand and leaves the timings to EventTemplateFields. A
// list in the template replaces the default order instead of adding to it.
void TaskBody::ReadTemplateValues(engine::GameObject& object, const engine::JSONNode& block,
                              engine::ObjectTemplateBuilder::Problems& problems) {
    TaskBody* body = object.GetComponent<TaskBody>();
    if (body == nullptr) {
        problems.Add(kValuesBlock, "has no task event screen to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "taskRewardOrderList") {
            if (!value.IsArray()) {
                problems.Add(key, "is no list");
                continue;
            }
            body->taskRewardOrderList.clear();
            for (std::size_t i = 0; i < value.Count(); ++i) {
                // A bad entry is reported and skipped while the rest of the list is kept: 2, a
                // word and 0 give the order 2, 0 and one problem. Whether an index has a task is
                // tested later, when a refresh looks it up.
                if (value[i].IsNumber()) {
                    body->taskRewardOrderList.push_back(value[i].AsInt());
                } else {
                    problems.Add(key, "holds a value that is no index");
                }
            }
            continue;
        }
    }
    EventTemplateFields{{{"animatedTaskRewardDurationStep1", &body->animatedTaskRewardDurationStep1},
                         {"animatedTaskRewardProgressSpeed", &body->animatedTaskRewardProgressSpeed},
                         {"animatedTaskRewardDurationDelay", &body->animatedTaskRewardDurationDelay},
                         {"animatedTaskRefreshProgressSpeed", &body->animatedTaskRefreshProgressSpeed}},
                        {},
                        {{"bonusFlyAnimationEasying", &body->bonusFlyAnimationEasying}}}
        .Read(block, problems);
}

// --- set-up -----------------------------------------------------------------

void TaskBody::BindParts() {
    // A second run would append the rows, subtasks and flying rewards to their lists again, so the
    // lookup happens once.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    engine::GameObject& root = gameObject();
    const auto object = [&root](const char* name) { return EventWindowParts::FindObject(root, name); };
    const auto text = [&root](const char* name) { return EventWindowParts::Find<engine::Text>(root, name); };
    const auto button = [&root](const char* name) { return EventWindowParts::Find<engine::Button>(root, name); };
    mainWindowPanel = object(kMainWindowPanelName);
    closeWindowButton = closeButton;
    eventTimePanel = object(kEventTimePanelName);
    eventTimerDescText = text(kEventTimerDescName);
    eventTimerTimeText = text(kEventTimerTimeName);
    bottomPanel = object(kBottomPanelName);
    completeEventButton = button(kCompleteEventButtonName);
    tabTasks = button(kTabTasksName);
    tabLeaderboard = button(kTabLeaderboardName);
    panelTasks = object(kPanelTasksName);
    descriptionText = text(kDescriptionName);
    taskTimerText = text(kTaskTimerName);
    taskInfoPanel = object(kTaskInfoPanelName);
    taskDescText = text(kTaskDescName);
    taskRewardItemUI = Row::BindItemCount(object(kTaskRewardName));
    taskRewardCollectButton = button(kTaskRewardCollectButtonName);
    panelLeaderboard = object(kPanelLeaderboardName);
    leaderboardScrollRect = EventWindowParts::Find<CompetitionLeaderboardScrollRectUIBehaviour>(root, kLeaderboardListName);
    panelLeaderboardBlock = object(kPanelLeaderboardBlockName);
    leaderboardBlockText = text(kLeaderboardBlockTextName);
    loadingPanel = object(kLoadingPanelName);
    loadingText = text(kLoadingTextName);
    animatedTaskRewardPanel = object(kAnimatedTaskRewardPanelName);
    animatedTaskRewardElement = Row::BindItemCount(object(kAnimatedTaskRewardName));
    if (engine::GameObject* start = object(kAnimatedTaskRewardStartName)) {
        animatedTaskRewardElementStartPosition = engine::RectTransform::Of(*start);
    }
    if (engine::GameObject* end = object(kAnimatedTaskRewardEndName)) {
        animatedTaskRewardElementEndPosition = engine::RectTransform::Of(*end);
    }
    panelLoadingTasks = object(kPanelLoadingTasksName);
    loadingTaskImage = EventWindowParts::Find<engine::Image>(root, kLoadingTaskImageName);
    loadingTaskText = text(kLoadingTaskTextName);
    // Rows, subtask widgets and flying rewards are numbered from 0 and gathered in one pass. The
    // loop ends at the first number that none of them has, so the kinds may differ in length: with
    // 3 rows and 5 subtasks it stops at 5. A number missing from all three hides everything after
    // it.
    for (int i = 0;; ++i) {
        const std::string index = std::to_string(i);
        engine::GameObject* row = object((std::string(kTaskRowName) + index).c_str());
        engine::GameObject* subtask = object((std::string(kSubtaskName) + index).c_str());
        engine::GameObject* flying = object((std::string(kAnimatedTaskRewardRefreshName) + index).c_str());
        if (row == nullptr && subtask == nullptr && flying == nullptr) {
            break;
        }
        // A row object counts only if its template gave it the row component; it is not added
        // here, unlike the widgets below.
        if (Row* element = row != nullptr ? row->GetComponent<Row>() : nullptr) {
            taskElements.emplace_back(element);
        }
        if (ItemProgressElementUIBehaviour* widget = Row::BindItemProgress(subtask)) {
            subtaskElements.emplace_back(widget);
        }
        if (ItemCountElementUIBehaviour* widget = Row::BindItemCount(flying)) {
            animatedTaskRewardRefreshElements.emplace_back(widget);
        }
    }
    // The counter: a bar uncovered by its mask, with the points over it.
    if (engine::GameObject* counter = object(kPointsCounterName)) {
        pointsCountUI = counter->GetComponent<CountUIBehaviour>();
        FillUIBehaviour* fill = counter->GetComponent<FillUIBehaviour>();
        engine::GameObject* mask = EventWindowParts::FindObject(*counter, "Mask");
        engine::GameObject* bar = mask != nullptr ? EventWindowParts::FindObject(*mask, "Fill") : nullptr;
        // The fill is wired only when the mask and the bar both exist, since it works by
        // uncovering one with the other.
        if (fill != nullptr && mask != nullptr && bar != nullptr) {
            if (mask->GetComponent<engine::RectMask2D>() == nullptr) {
                mask->AddComponent<engine::RectMask2D>();
            }
            fill->mask = engine::RectTransform::Of(*mask);
            fill->fill = engine::RectTransform::Of(*bar);
        }
        if (CountUIBehaviour* count = pointsCountUI.Get()) {
            count->fill = fill;
            count->progress = true;
            count->text = EventWindowParts::Find<engine::Text>(*counter, "PointsText");
        }
    }
    BuiltInLook::SetIcon(EventWindowParts::Find<engine::Image>(root, kPointsIconName), CompetitionData::BALLOON_SELLER_POINT);
    BuiltInLook::SetIcon(loadingTaskImage.Get(), "balloon_seller_task_loading");
    BuiltInLook::SetIcon(EventWindowParts::Find<engine::Image>(root, "OpenMilestoneChest"), "chestgift_golden");
    // Each tab's highlight is the state graphic its template gives it; it
    // takes the tab's taps too.
    for (auto [tab, highlight] : {std::pair{&tabTasks, &tabTasksTargetUI}, std::pair{&tabLeaderboard, &tabLeaderboardTargetUI}}) {
        engine::Button* control = tab->Get();
        TargetUIBehaviour* target = control != nullptr ? control->gameObject().GetComponent<TargetUIBehaviour>() : nullptr;
        // A tab whose template has no state graphic keeps an empty highlight reference, and
        // SetTabHighlights passes over it.
        if (target == nullptr) {
            continue;
        }
        control->SetTargetGraphic(target);
        target->selectable = control;
        *highlight = target;
    }
    // The collect and finish buttons grey out while they take no taps.
    for (engine::Button* control : {taskRewardCollectButton.Get(), completeEventButton.Get()}) {
        if (engine::Image* face = control != nullptr ? control->gameObject().GetComponent<engine::Image>() : nullptr) {
            control->SetTargetGraphic(face);
            control->SetTransition(engine::Selectable::Transition::ColorTint);
        }
    }
    HideFlyingRewards();
    chestStrip = ChestMilestoneStrip::FindIn(root);
}

// The lookup has to precede the click bindings and texts, which use the references it fills. Each
// part is tested before use, so a template may leave some out.
void TaskBody::Initialize(std::function<void()> showHintPanelAction, std::function<void()> hideWindowAction,
                      std::function<void()> showCompleteWindowAction) {
    EventWindowMainBodyUIBehaviour::Initialize(std::move(showHintPanelAction), std::move(hideWindowAction),
                                               std::move(showCompleteWindowAction));
    BindParts();
    BindClick(tabTasks.Get(), &TaskBody::TabDescriptionClick);
    BindClick(tabLeaderboard.Get(), &TaskBody::TabLeaderboardClick);
    BindClick(taskRewardCollectButton.Get(), &TaskBody::TaskRewardCollectButtonClick);
    BindClick(completeEventButton.Get(), &TaskBody::CompleteEventClick);
    if (CountUIBehaviour* count = pointsCountUI.Get()) {
        if (FillUIBehaviour* fill = count->fill.Get()) {
            fill->Initialize();
        }
    }
    if (CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get()) {
        list->Initialize();
    }
    for (std::size_t i = 0; i < taskElements.size(); ++i) {
        if (Row* row = taskElements[i].Get()) {
            // The row's position in taskElements becomes its task index, so the order of the list
            // decides which task each row shows.
            row->Initialize(this, static_cast<int>(i));
        }
    }
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->Initialize(*this, gameObject(), mainWindowPanel.Get());
    }
    SetKey(LabelOf(tabTasks.Get()), "BALLOON_SELLER_WINDOW_TAB_TASKS");
    SetKey(LabelOf(tabLeaderboard.Get()), "COMPETITION_WINDOW_TAB_LEADERBOARD");
    SetKey(eventTimerDescText.Get(), "BALLOON_SELLER_WINDOW_EVENT_TIMER");
    SetKey(descriptionText.Get(), "BALLOON_SELLER_WINDOW_DESCRIPTION");
    SetKey(taskDescText.Get(), "BALLOON_SELLER_WINDOW_TASK_ACTION_TEXT");
    SetKey(leaderboardBlockText.Get(), "BALLOON_SELLER_WINDOW_LEADERBOARD_BLOCK_TEXT");
    SetKey(LabelOf(taskRewardCollectButton.Get()), "BALLOON_SELLER_WINDOW_BUTTON_TASK_REWARD");
    SetKey(loadingTaskText.Get(), "BALLOON_SELLER_WINDOW_TASK_LOADING_TEXT");
    SetKey(LabelOf(completeEventButton.Get()), "COMPETITION_WINDOW_BUTTON_FINISH");
    if (loadingPanel && loadingText) {
        SetKey(loadingText.Get(), "COMPETITION_WINDOW_LEADERBOARD_LOADING");
    }
}

// --- show and hide ----------------------------------------------------------

void TaskBody::OnStartShow() {
    m_Data = BalloonSellerBehaviour::m_CompetitionData;
    ShowEventLook("BALLOON_SELLER_TASK_EVENT_WINDOW_TITLE", "balloon_seller", "event_marius");
    if (!m_Data) {
        // Nothing to show: the seller's event is not read (yet).
        return;
    }
    m_Data->wasResortedInThisWindow = false;
    UpdateTaskList();
    isWaitTaskRefreshCoroutine = false;
    isWaitTaskRefreshResponse = false;
    isRefreshTasksShowEventFired = false;
    // While this is set, TryTaskListRefresh returns at once. The redraw below opens the tasks tab,
    // which would otherwise start a pack refresh in the middle of the opening.
    isShowingWindow = true;
    // Both counts go to zero together. ResetTaskRefreshCoroutine, called further down, subtracts
    // the refresh share from the total, and a leftover share would push the total below zero.
    m_PointsInFlight = 0;
    m_RefreshFlightPoints = 0;
    HideFlyingRewards();
    const MainManager* main = MainManager::Singleton();
    const bool visiting = main != nullptr && main->visitingSomebody();
    for (const auto& widget : subtaskElements) {
        if (ItemProgressElementUIBehaviour* subtask = widget.Get()) {
            subtask->show = !visiting;
        }
    }
    CloseChestsPanel();
    // Passing true opens the tasks tab while the event is active; later redraws pass false and
    // keep the tab the player is on.
    UpdateUIElements(true);
    ResetTaskRefreshCoroutine();
    ResetUIElementAnimations();
    FindMyOrFirstTask();
    StartRoutine(AfterShow());
    const float height = FitToCanvas(windowContainer.Get());
    // The particles follow the canvas height: 2160 gives a multiplier of 2 and 540 gives 0.5. A
    // height of zero or less falls back to 1, so the particles do not vanish.
    particleMultiplier = height / kParticleCanvas > 0.0f ? height / kParticleCanvas : 1.0f;
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->particleMultiplier = particleMultiplier;
        strip->UpdateUIElementParticleScale();
    }
    m_Data->PreloadLeaderboardData(nullptr);
    JoinPerSecond(&TaskBody::PerSecondUpdate);
    // The first tick is run by hand, so the timers are filled in at once and not only a second
    // later.
    PerSecondUpdate();
}

void TaskBody::SetTabHighlights(bool tasksActive) {
    if (TargetUIBehaviour* tasks = tabTasksTargetUI.Get()) {
        tasks->SetState(tasksActive ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
    }
    if (TargetUIBehaviour* board = tabLeaderboardTargetUI.Get()) {
        board->SetState(tasksActive ? TargetUIBehaviour::State::Normal : TargetUIBehaviour::State::Selected);
    }
}

// The tab highlights are first set the wrong way round and the timer caption is emptied; two
// frames later both get their real values. After a further 0.4 seconds the opening counts as
// finished, and a refresh that was held back until then may start.
engine::Routine TaskBody::AfterShow() {
    isShowingWindow = true;
    bool active = !(m_Data && m_Data->IsActiveAndNotCollected());
    co_await engine::NextFrame();
    SetTabHighlights(active);
    BuiltInLook::SetText(eventTimerDescText.Get(), "");
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The state is read again because the event may have ended during the frames waited.
    active = m_Data && m_Data->IsActiveAndNotCollected();
    SetTabHighlights(active);
    SetKey(eventTimerDescText.Get(), "BALLOON_SELLER_WINDOW_EVENT_TIMER");
    co_await engine::WaitForSeconds(0.4);
    isShowingWindow = false;
    TryTaskListRefresh();
}

// Leaves the tick and ends the opening state. A running refresh is not stopped here;
// ResetUICoroutines does that.
void TaskBody::Hide() {
    LeavePerSecond();
    isShowingWindow = false;
}

void TaskBody::ResetUICoroutines() {
    ResetTaskRefreshCoroutine();
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->ResetMilestonePanelShowCoroutine();
        strip->ResetChestShuffleCoroutine();
    }
}

void TaskBody::ResetUIElementAnimations() {
    // A running refresh moves the rows and the loading panel itself. Resetting them now would
    // unfold the rows halfway through, so the call does nothing until the refresh has ended or
    // been stopped.
    if (isWaitTaskRefreshCoroutine) {
        return;
    }
    for (const auto& element : taskElements) {
        if (Row* row = element.Get()) {
            row->AnimationReset();
        }
    }
    SetShown(panelLoadingTasks.Get(), false);
    SetShown(animatedTaskRewardPanel.Get(), false);
    HideFlyingRewards();
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->UpdateMilestoneButtonAnimation();
    }
}

void TaskBody::PerSecondUpdate() {
    const BalloonSellerBehaviour* seller = BalloonSellerBehaviour::OnMap();
    // The seller on the map is asked first. Without one the time is worked out from the event
    // data, and it is zero when there is no data either.
    double left = seller != nullptr ? seller->leftTime()
                                    : (m_Data ? std::max(0.0, m_Data->endTime - Clock()) : 0.0);
    if (left > 0.0) {
        BuiltInLook::SetText(eventTimerTimeText.Get(), MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    } else if (!isEventOverEventFired) {
        isEventOverEventFired = true;
        UpdateUIElements(false);
        SetKey(eventTimerTimeText.Get(), "BALLOON_SELLER_WINDOW_EVENT_TIME_IS_OVER_TEXT");
    } else {
        UpdateUIElements(false);
        if (m_Data && m_Data->IsLoadedResults()) {
            LeavePerSecond();
        }
    }
    if (!taskPack) {
        BuiltInLook::SetText(taskTimerText.Get(), "");
        return;
    }
    // The pack has its own, separate end time. It is clamped at zero, so an expired pack clears
    // its timer text and goes on to the refresh below.
    const double packLeft = std::max(0.0, static_cast<double>(taskPack->endTime) - Clock());
    if (packLeft > 0.0) {
        BuiltInLook::SetText(taskTimerText.Get(),
                             LocalizationManager::GetText("BALLOON_SELLER_WINDOW_TASK_TIMER_TEXT",
                                                          MainManager::SecondsAuto2MaxNoLeadingZeroes(packLeft)));
        return;
    }
    BuiltInLook::SetText(taskTimerText.Get(), "");
    // This part runs once for each expired pack. OnStartShow and the end of a refresh clear the
    // first flag; the second is set while an answer is outstanding.
    if (isRefreshTasksShowEventFired || isWaitTaskRefreshResponse) {
        return;
    }
    // The attempt may be turned down because the task panel is not visible. The flag below is set
    // all the same, and opening the tasks tab, closing the chest panel by a click or the end of
    // the opening tries again.
    TryTaskListRefresh();
    UpdateUIElements(false);
    // Selecting the same task again has a purpose: the end time is compared anew, so the info
    // panel closes and the row loses its highlight.
    SelectTask(CurrentTask());
    isRefreshTasksShowEventFired = true;
}

// --- redraws ----------------------------------------------------------------

void TaskBody::SelectTab(bool isFirstTabActive) {
    SetTabHighlights(isFirstTabActive);
    SetInteractable(tabTasks.Get(), !isFirstTabActive);
    SetInteractable(tabLeaderboard.Get(), isFirstTabActive);
    // This must be read before the panels are switched, because the last branch acts only when the
    // task panel was closed and now opens.
    const bool tasksWereShown = IsShown(panelTasks.Get());
    SetShown(panelTasks.Get(), isFirstTabActive);
    SetShown(panelLeaderboard.Get(), !isFirstTabActive);
    if (!isFirstTabActive) {
        if (CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get()) {
            list->OnShowScrollRect();
        }
    } else if (!tasksWereShown) {
        // By now the panel is on show, which TryTaskListRefresh demands. The refresh redraws and
        // comes back into this method, where tasksWereShown is then true, so the nesting ends
        // there.
        TryTaskListRefresh();
        ResetUIElementAnimations();
    }
}

// Redraws everything that depends on the event's state. Once the event is no longer active, the
// leaderboard is chosen whatever tab was open.
void TaskBody::UpdateUIElements(bool fromStartShow) {
    if (!m_Data) {
        return;
    }
    UpdateWindowAfterCheckMilestones();
    const bool active = m_Data->IsActiveAndNotCollected();
    const bool results = m_Data->IsNeedShowResults();
    const bool loaded = m_Data->IsLoadedResults();
    SelectTab(active && (fromStartShow || IsShown(panelTasks.Get())));
    SetInteractable(helpButton.Get(), !results);
    SetShown(bottomPanel.Get(), !results);
    SetShown(completeEventButton.Get(), loaded);
    SetShown(eventTimePanel.Get(), active);
    UpdateTaskPanel();
    // This has to follow SelectTab, which enables one of the two tab buttons. After the event both
    // stay disabled and the leaderboard remains.
    if (!active) {
        SetInteractable(tabTasks.Get(), false);
        SetInteractable(tabLeaderboard.Get(), false);
    }
}

void TaskBody::UpdateWindowAfterCheckMilestones() {
    if (!m_Data) {
        return;
    }
    UpdateTaskElements();
    UpdateProgress();
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->UpdateMilestoneChestElements();
    }
    CompetitionLeaderboardScrollRectUIBehaviour* list = leaderboardScrollRect.Get();
    if (list != nullptr) {
        list->SetData(m_Data);
    }
    const bool first = m_Data->IsFirstMilestoneCollected();
    // The loading panel is part of the condition, so a template without one shows the list instead
    // of an empty tab while the results are awaited.
    const bool waiting = m_Data->IsNeedShowResults() && !m_Data->IsLoadedResults() && loadingPanel;
    // One of three views shows: the block notice until the first milestone is collected, then the
    // loading panel while results are awaited, and otherwise the list.
    SetShown(list, first && !waiting);
    SetShown(panelLeaderboardBlock.Get(), !first);
    if (loadingPanel) {
        SetShown(loadingPanel.Get(), first && waiting);
    }
}

// Sets the counter and the chest button at once, without counting up. There are four cases: no
// milestone hides them, a collected one shows a full bar without the button, an unreached one
// shows partial progress, and a reached one shows a full bar with the button animated.
void TaskBody::UpdateProgress() {
    if (!m_Data) {
        return;
    }
    const std::shared_ptr<CompetitionChestMilestoneData> milestone = m_Data->GetCurrentBSMilestone();
    const int points = CounterPoints();
    ChestMilestoneStrip* strip = chestStrip.Get();
    engine::Button* button = strip != nullptr ? strip->openMilestoneButton.Get() : nullptr;
    engine::Animation* attention = strip != nullptr ? strip->openMilestoneButtonAnimation.Get() : nullptr;
    engine::Transform* buttonTransform = strip != nullptr ? strip->openMilestoneButtonRT.Get() : nullptr;
    if (buttonTransform == nullptr && button != nullptr) {
        buttonTransform = engine::Transform::Of(button->gameObject());
    }
    CountUIBehaviour* counter = pointsCountUI.Get();
    engine::Text* number = counter != nullptr ? counter->text.Get() : nullptr;
    // Stopping the animation can leave the button at an in-between size, so its scale is put back
    // to 1.
    const auto calm = [&] {
        if (attention != nullptr) {
            attention->Stop();
        }
        SetScale(buttonTransform, 1.0f);
    };
    const auto show = [&](bool withButton, bool withCounter) {
        SetShown(button, withButton);
        SetShown(number, withButton);
        SetShown(counter, withCounter);
    };
    if (!milestone) {
        calm();
        CloseChestsPanel();
        if (counter != nullptr) {
            counter->SetValue(0);
        }
        show(false, false);
        return;
    }
    const int need = milestone->needPoints;
    if (milestone->isMilestoneRewardCollected) {
        calm();
        CloseChestsPanel();
        if (counter != nullptr) {
            counter->Set(0, need);
            counter->SetValue(need);
        }
        show(false, true);
        return;
    }
    // The bar counts within the milestone and not from zero. With bounds of 100 and 250 and a need
    // of 150, 180 points show as 80 of 150, and 250 points fall through to the reached case.
    if (points < milestone->totalMaxPoints) {
        calm();
        if (counter != nullptr) {
            counter->Set(0, need);
            counter->SetValue(points - milestone->totalMinPoints);
        }
        show(true, true);
        return;
    }
    // Redraws can come every second, and the test keeps them from starting the animation over each
    // time.
    if (attention != nullptr && !attention->isPlaying()) {
        attention->Play();
    }
    if (counter != nullptr) {
        counter->Set(0, need);
        counter->SetValue(need);
    }
    show(true, true);
}

// The profile already contains points whose reward is still flying. With 120 in the profile and 20
// in flight the counter shows 100 until the landing. A negative flight count is treated as zero,
// so it cannot raise the number.
int TaskBody::CounterPoints() const {
    return m_Data ? m_Data->GetPointsCountFromProfile() - std::max(0, m_PointsInFlight) : 0;
}

void TaskBody::HideFlyingRewards() {
    SetShown(animatedTaskRewardElement.Get(), false);
    for (const auto& flying : animatedTaskRewardRefreshElements) {
        SetShown(flying.Get(), false);
    }
}

// Counts to the value UpdateProgress would set, at the given speed. The two must agree on that
// value, or the next redraw would make the number jump.
void TaskBody::AnimateProgressBySpeed(float speed) {
    CountUIBehaviour* counter = pointsCountUI.Get();
    if (counter == nullptr || !m_Data) {
        return;
    }
    const std::shared_ptr<CompetitionChestMilestoneData> milestone = m_Data->GetCurrentBSMilestone();
    const int points = CounterPoints();
    int target = points;
    if (milestone) {
        const bool reached = milestone->isMilestoneRewardCollected || points >= milestone->totalMaxPoints;
        target = reached ? milestone->needPoints : points - milestone->totalMinPoints;
    }
    counter->isProgressTextByTime = true;
    counter->progressSpeed = speed;
    counter->SetTarget(target);
}

// Decides whether the selected task's details may stay open. They are hidden while an answer is
// awaited, after the pack's end, when all tasks are completed, and when nothing unclaimed is
// selected.
void TaskBody::UpdateTaskPanel() {
    if (!taskPack) {
        return;
    }
    bool shown = false;
    if (!isWaitTaskRefreshResponse) {
        if (Clock() > taskPack->endTime || taskPack->IsAllTasksCompleted()) {
            SelectTask(CurrentTask());
        } else {
            const BalloonSellerEventTask* task = CurrentTask();
            shown = task != nullptr && !task->isRewarded;
        }
    }
    SetShown(taskInfoPanel.Get(), shown);
}

void TaskBody::UpdateTaskElements() {
    for (const auto& element : taskElements) {
        if (Row* row = element.Get()) {
            row->UpdateValues();
        }
    }
}

// The event data may already hold a new pack while the rows still show the previous one. The rows
// change over only here, which lets the refresh fold them away first.
void TaskBody::UpdateTaskList() {
    // The selection stays with the task it was, in the pack it was in.
    taskPack = m_Data ? m_Data->taskPack : nullptr;
}

// The pointer leads into the pack's own list, so it is good only as long as that pack and its list
// stay as they are. Any index out of range gives null.
BalloonSellerEventTask* TaskBody::TaskAt(int index) const {
    if (!taskPack || index < 0 || index >= static_cast<int>(taskPack->taskList.size())) {
        return nullptr;
    }
    return &taskPack->taskList[static_cast<std::size_t>(index)];
}

int TaskBody::TaskCount() const { return taskPack ? static_cast<int>(taskPack->taskList.size()) : 0; }

// Looks in the pack the selection was made in, which may differ from the one on show after
// UpdateTaskList. Callers that need a row for the task compare the two packs first.
BalloonSellerEventTask* TaskBody::CurrentTask() const {
    if (!m_CurrentTaskPack || m_CurrentTask < 0 ||
        m_CurrentTask >= static_cast<int>(m_CurrentTaskPack->taskList.size())) {
        return nullptr;
    }
    return &m_CurrentTaskPack->taskList[static_cast<std::size_t>(m_CurrentTask)];
}

// --- selection and the claim ------------------------------------------------

void TaskBody::SelectTask(const BalloonSellerEventTask* task) {
    if (task != CurrentTask()) {
        m_CurrentTaskPack = nullptr;
        m_CurrentTask = -1;
        for (int i = 0; task != nullptr && i < TaskCount(); ++i) {
            if (TaskAt(i) == task) {
                m_CurrentTaskPack = taskPack;
                m_CurrentTask = i;
            }
        }
    }
    const BalloonSellerEventTask* selected = CurrentTask();
    if (selected != nullptr) {
        if (ItemCountElementUIBehaviour* reward = taskRewardItemUI.Get()) {
            reward->SetItem(selected->rewardItem);
        }
        std::size_t reached = 0;
        for (std::size_t i = 0; i < subtaskElements.size(); ++i) {
            ItemProgressElementUIBehaviour* widget = subtaskElements[i].Get();
            if (widget == nullptr) {
                continue;
            }
            const BalloonSellerEventSubTask* subtask =
                i < selected->subtaskList.size() ? &selected->subtaskList[i] : nullptr;
            widget->isProgress = true;
            widget->progressCount = subtask != nullptr ? subtask->progress : 0;
            SetShown(widget, subtask != nullptr && subtask->item);
            widget->SetItem(subtask != nullptr ? subtask->item : std::nullopt);
            if (subtask != nullptr && subtask->item && subtask->progress >= subtask->item->amount()) {
                // Collecting needs each subtask to be reached. For two subtasks at 4 of 4 and 1 of
                // 3 this counts 1, which is less than 2, so the button stays disabled.
                ++reached;
            }
        }
        SetInteractable(taskRewardCollectButton.Get(), reached >= selected->subtaskList.size());
    }
    SetShown(taskInfoPanel.Get(), selected != nullptr && !selected->isRewarded && taskPack &&
                                      Clock() < taskPack->endTime);
    // The rows take their highlight from the selection, so they are redrawn after it has changed.
    UpdateTaskElements();
}

// An expired pack has no selected task, even though the selection itself is still stored.
bool TaskBody::IsTaskSelected(const BalloonSellerEventTask* task) const {
    return task != nullptr && task == CurrentTask() && taskPack && Clock() < taskPack->endTime;
}

// Prefers the first unclaimed task that can be rewarded, and otherwise takes the first unclaimed
// one. If task 0 is claimed, task 1 unfinished and task 2 ready, task 2 is picked. With no such
// task or an expired pack, the selection is cleared.
void TaskBody::FindMyOrFirstTask() {
    const BalloonSellerEventTask* found = nullptr;
    if (taskPack && Clock() < taskPack->endTime) {
        for (const BalloonSellerEventTask& task : taskPack->taskList) {
            if (!task.isRewarded && task.CanBeRewarded()) {
                found = &task;
                break;
            }
        }
        for (const BalloonSellerEventTask& task : taskPack->taskList) {
            if (found == nullptr && !task.isRewarded) {
                found = &task;
            }
        }
    }
    SelectTask(found);
}

// Returns true only when this call added the item. Callers hold points back from the counter only
// then, so a task that was already paid neither adds twice nor lowers the number shown.
bool TaskBody::CreditTask(BalloonSellerEventTask& task) {
    // The mark goes with the credit: whatever asks next sees the task paid.
    if (task.isRewarded || !task.rewardItem) {
        return false;
    }
    task.isRewarded = true;
    ProfileManager::AddItem(*task.rewardItem);
    return true;
}

void TaskBody::TaskRewardCollectButtonClick() {
    BalloonSellerEventTask* task = CurrentTask();
    // A task of a pack the list no longer shows has no row to fly from.
    if (task == nullptr || m_CurrentTaskPack != taskPack || task->isRewarded || !task->CanBeRewarded()) {
        return;
    }
    // The stored index belongs to the selection's pack, while the routine looks it up in the pack
    // on show. The comparison above has made sure they are the same.
    StartRoutine(TaskRewardAnimation(m_CurrentTask));
    task->ClaimReward();
    if (m_Data) {
        m_Data->CollectPoints();
    }
}

// Makes the flying widget look as large as the spot it leaves: a start 90 high and an end 60 high
// give 1.5, which Fly then brings down to 1. A missing anchor or an end without height gives 1.
float TaskBody::FlightStartScale(const engine::RectTransform* start) const {
    const engine::RectTransform* end = animatedTaskRewardElementEndPosition.Get();
    if (start == nullptr || end == nullptr) {
        return 1.0f;
    }
    const float endHeight = MainManager::GetSize(*end).y;
    return endHeight > 0.0f ? MainManager::GetSize(*start).y / endHeight : 1.0f;
}

// Moves a widget to the counter and returns when it has landed; hiding it is left to the caller.
// The arguments are passed by value because the routine goes on after the calling expression has
// ended.
engine::Routine TaskBody::Fly(engine::Ref<ItemCountElementUIBehaviour> element, engine::Vector3 start,
                          engine::Vector3 control, float startScale) {
    ItemCountElementUIBehaviour* widget = element.Get();
    if (widget == nullptr) {
        co_return;
    }
    const engine::Ref<engine::Transform> transform = engine::Transform::Of(widget->gameObject());
    const engine::Vector3 end = WorldOf(animatedTaskRewardElementEndPosition.Get());
    // Position and scale are set before the widget is shown, so it does not appear for a moment
    // where its last flight ended.
    transform->SetPosition(start);
    SetScale(transform.Get(), startScale);
    SetShown(widget, true);
    const float time = animatedTaskRewardDurationStep1;
    // The scaling runs alongside and is not awaited. It has the same duration as the move, so
    // waiting for the move covers both.
    StartRoutine(Tween::Scale(time, transform, engine::Vector3{1.0f, 1.0f, 1.0f}));
    co_await Tween::Move(time, transform, std::make_shared<Tween::QuadraticBezier>(start, control, end),
                         bonusFlyAnimationEasying);
}

// Plays one claim: credit, flight, counting up, then the move to the next task. The credit comes
// before the first wait, so an interrupted animation loses only the display.
engine::Routine TaskBody::TaskRewardAnimation(int taskIndex) {
    BalloonSellerEventTask* task = TaskAt(taskIndex);
    if (task == nullptr) {
        co_return;
    }
    if (!task->rewardItem) {
        // Nothing to credit or fly: the task is claimed all the same and the
        // window moves on as after any claim.
        task->isRewarded = true;
        FinishClaim();
        co_return;
    }
    // The item is copied because the pack may be replaced during the flight. After the first wait
    // the routine uses this copy and no longer touches the task.
    const MainManager::Item reward = *task->rewardItem;
    SetShown(animatedTaskRewardPanel.Get(), true);
    ItemCountElementUIBehaviour* element = animatedTaskRewardElement.Get();
    SetShown(element, false);
    if (element != nullptr) {
        element->SetItem(reward);
        SetShown(element, false);
    }
    const bool credited = CreditTask(*task);
    m_PointsInFlight += credited ? reward.amount() : 0;
    const engine::RectTransform* start = animatedTaskRewardElementStartPosition.Get();
    co_await Fly(animatedTaskRewardElement, WorldOf(start), WorldOf(windowContainer.Get()), FlightStartScale(start));
    SetShown(animatedTaskRewardElement.Get(), false);
    // The same amount that was held back is released, and only if this routine did the crediting.
    // The counter then has those points left to count up.
    m_PointsInFlight -= credited ? reward.amount() : 0;
    AnimateProgressBySpeed(animatedTaskRewardProgressSpeed);
    if (animatedTaskRewardProgressSpeed > 0.0f) {
        // Leaves the counter time to finish: 20 points at a speed of 40 take half a second. The
        // test above keeps a speed of zero out of the division.
        const double wait = reward.amount() / static_cast<double>(animatedTaskRewardProgressSpeed);
        if (wait > 0.0) {
            co_await engine::WaitForSeconds(wait);
        }
    }
    SetShown(animatedTaskRewardPanel.Get(), false);
    FinishClaim();
}

// The redraw comes first, so the next selection is made on an up-to-date window. If this was the
// pack's last task, a refresh is tried at once instead of waiting for the end time.
void TaskBody::FinishClaim() {
    UpdateUIElements(false);
    FindMyOrFirstTask();
    if (taskPack && taskPack->IsAllTasksCompleted()) {
        TryTaskListRefresh();
    }
}

// --- the pack refresh -------------------------------------------------------

bool TaskBody::IsPanelTaskVisible() const {
    if (!IsShown(panelTasks.Get()) || !IsShown(mainWindowPanel.Get())) {
        return false;
    }
    if (const engine::RectTransform* container = windowContainer.Get(); container == nullptr ||
                                                                        !container->gameObject().activeSelf()) {
        return false;
    }
    const BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    const BaseUIBehaviour* window = shell != nullptr ? shell->baseUI.Get() : nullptr;
    return window != nullptr && window->isActive();
}

// The entry for all automatic refreshes. It asks for a new pack only when the current one has
// expired or is completed, the opening is over and the task panel can be seen.
void TaskBody::TryTaskListRefresh() {
    if (!taskPack || isShowingWindow || !IsPanelTaskVisible()) {
        return;
    }
    if (Clock() >= taskPack->endTime || taskPack->IsAllTasksCompleted()) {
        TaskListRefresh();
    }
}

void TaskBody::TaskListRefresh() {
    // A refresh under way blocks another until its longest wait has passed. Started at 1000 with a
    // limit of 30, it blocks up to and including 1030; after that it counts as lost and is
    // replaced.
    if ((isWaitTaskRefreshCoroutine || isWaitTaskRefreshResponse) &&
        !(taskRefreshResponseStartTime + BalloonSellerBehaviour::info.taskWaitRefreshTimeMax < Clock())) {
        return;
    }
    ResetTaskRefreshCoroutine();
    // Both flags are set before the request and the routine start, since the routine's first
    // redraw reads the response flag to hide the task details.
    isWaitTaskRefreshCoroutine = true;
    isWaitTaskRefreshResponse = true;
    taskRefreshResponseStartTime = Clock();
    if (m_Data) {
        m_Data->RefreshTasks();
    }
    taskRefreshCoroutine = StartRoutine(TaskRefreshAnimation());
    // If no routine could be started, the flag is dropped again. Left set, it would keep
    // ResetUIElementAnimations from doing its work.
    if (!taskRefreshCoroutine.IsValid()) {
        isWaitTaskRefreshCoroutine = false;
    }
}

void TaskBody::ResetTaskRefreshCoroutine() {
    if (!isWaitTaskRefreshCoroutine && !taskRefreshCoroutine.IsValid()) {
        return;
    }
    if (taskRefreshCoroutine.IsValid()) {
        StopRoutine(taskRefreshCoroutine);
    }
    taskRefreshCoroutine = {};
    // The response flag is left alone: stopping the animation does not take back the request, and
    // TaskListUpdated clears the flag when the answer comes.
    isWaitTaskRefreshCoroutine = false;
    // Flights that may never land no longer hold the counter back.
    m_PointsInFlight -= m_RefreshFlightPoints;
    // A first flight that still lands after this subtracts zero, so its points are not released
    // twice.
    m_RefreshFlightPoints = 0;
}

// The waiting refresh routine polls this flag once a frame, so the new rows appear from there and
// not from this call.
void TaskBody::TaskListUpdated() { isWaitTaskRefreshResponse = false; }

// A refusal ends the wait just as an answer does, so the rows return with whatever pack the event
// data then holds.
void TaskBody::TaskListRefused() {
    // The server paid nothing: the holdings are read back from it, so a
    // refusal never leaves a credit the server lacks. They are read even when
    // this showing credited nothing: the refresh may have left from an
    // earlier showing of the window, or been replaced after its bound.
    if (UIManager* ui = UIManager::Singleton()) {
        ui->StartHiddenSync();
    }
    TaskListUpdated();
}

void TaskBody::StartAnimateProgressAfterTaskRefresh() { AnimateProgressBySpeed(animatedTaskRefreshProgressSpeed); }

// Pays out claimable tasks left in the old pack, folds the rows away, shows the loading indicator
// until the answer is in, and unfolds the rows with the new pack. Each stage has a version without
// animation for when the task panel is not visible, and visibility is tested again after the wait
// because the player may have switched tabs.
engine::Routine TaskBody::TaskRefreshAnimation() {
    UpdateUIElements(false);
    SetShown(panelLoadingTasks.Get(), true);
    Tween::Alpha(loadingTaskImage.Get(), 0.0f);
    Tween::AlphaText(loadingTaskText.Get(), 0.0f);
    std::vector<int> kept;
    // The payout order comes from the template. With the order 2, 0, 1 and tasks 0 and 2
    // claimable, the result is 2, 0. An index without a task is passed over.
    for (const int index : taskRewardOrderList) {
        const BalloonSellerEventTask* task = TaskAt(index);
        if (task != nullptr && task->CanBeRewarded()) {
            kept.push_back(index);
        }
    }
    const int n = static_cast<int>(kept.size());
    SetShown(animatedTaskRewardPanel.Get(), true);
    // The window's own waits and fades use the first row's timings, so they match the row
    // animations. Without a row the fallbacks of 0.1 and 0.3 apply.
    const Row* first = !taskElements.empty() ? taskElements.front().Get() : nullptr;
    const float stepDelay = first != nullptr ? first->animatedTaskRefreshDurationStepDelay : 0.1f;
    const float stepShow = first != nullptr ? first->animatedTaskRefreshDurationStepShow : 0.3f;
    const float stepHide = first != nullptr ? first->animatedTaskRefreshDurationStepHide : 0.3f;
    const Tween::Easing easing = first != nullptr ? first->animatedTaskRefreshAlphaEasying : Tween::Easing{};
    if (IsPanelTaskVisible()) {
        if (n > 0) {
            for (int k = 0; k + 1 < n; ++k) {
                StartRoutine(TaskRewardOnRefreshAnimation(kept[static_cast<std::size_t>(k)], k));
            }
            // The earlier flights run on their own and only the last is awaited. It has the
            // longest delay, so the points are collected and the rows folded after it.
            co_await TaskRewardOnRefreshAnimation(kept.back(), n - 1);
            if (m_Data) {
                m_Data->CollectPoints();
            }
        }
        for (const auto& element : taskElements) {
            if (Row* row = element.Get()) {
                row->AnimationHide();
            }
        }
        // Waits for the stagger, not for the whole fold: with 3 rows and a step of 0.1 this is 0.3
        // seconds. The last row is still shrinking while the indicator fades in.
        co_await engine::WaitForSeconds(stepDelay * static_cast<float>(taskElements.size()));
    } else {
        // Nobody sees the panel, so tasks are credited without flights. Nothing is held back from
        // the counter, which can count to the full amount straight away.
        if (n > 0) {
            for (const int index : kept) {
                if (BalloonSellerEventTask* task = TaskAt(index); task != nullptr && task->rewardItem) {
                    CreditTask(*task);
                }
            }
            StartAnimateProgressAfterTaskRefresh();
            if (m_Data) {
                m_Data->CollectPoints();
            }
        }
        for (const auto& element : taskElements) {
            if (Row* row = element.Get()) {
                row->SetHide();
            }
        }
    }
    StartRoutine(Tween::Alpha(stepShow, engine::Ref<engine::Graphic>(loadingTaskImage.Get()), 0.0f, 1.0f, easing));
    StartRoutine(Tween::AlphaText(stepShow, loadingTaskText, 0.0f, 1.0f, easing));
    SetShown(animatedTaskRewardPanel.Get(), false);
    // The indicator stays its least time however soon the answer came. The
    // frames' own time counts it: the answer may re-base the server clock.
    double waited = 0.0;
    // Both conditions must be met to go on. With a least time of 2 seconds, an answer after 0.5
    // still waits until 2, while one after 5 ends the wait at the next frame.
    while (isWaitTaskRefreshResponse ||
           waited < static_cast<double>(BalloonSellerBehaviour::info.taskWaitRefreshTimeMin)) {
        co_await engine::EndOfFrame();
        waited += engine::Time::deltaTime();
    }
    isRefreshTasksShowEventFired = false;
    isWaitTaskRefreshResponse = false;
    if (IsPanelTaskVisible()) {
        StartRoutine(Tween::Alpha(stepHide, engine::Ref<engine::Graphic>(loadingTaskImage.Get()), 1.0f, 0.0f, easing));
        StartRoutine(Tween::AlphaText(stepHide, loadingTaskText, 1.0f, 0.0f, easing));
        // The packs are swapped while the rows are folded, so the change of content is not seen.
        // The redraw must come before the rows unfold.
        UpdateTaskList();
        UpdateUIElements(false);
        for (const auto& element : taskElements) {
            if (Row* row = element.Get()) {
                row->AnimationShow();
            }
        }
        // The panel stays until its image and text have faded out; hiding it sooner would cut the
        // fade off.
        co_await engine::WaitForSeconds(stepHide);
        SetShown(panelLoadingTasks.Get(), false);
    } else {
        Tween::Alpha(loadingTaskImage.Get(), 0.0f);
        Tween::AlphaText(loadingTaskText.Get(), 0.0f);
        UpdateTaskList();
        UpdateUIElements(false);
        for (const auto& element : taskElements) {
            if (Row* row = element.Get()) {
                row->SetShow();
            }
        }
        SetShown(panelLoadingTasks.Get(), false);
    }
    FindMyOrFirstTask();
    // The routine drops its own handle as it ends, so a later reset does not try to stop a routine
    // that is already finished.
    taskRefreshCoroutine = {};
    isWaitTaskRefreshCoroutine = false;
}

// Pays and flies one task of the old pack; orderIndex picks the flying widget and the delay. With
// no widget for that index the task is still credited, only without a flight.
engine::Routine TaskBody::TaskRewardOnRefreshAnimation(int taskIndex, int orderIndex) {
    BalloonSellerEventTask* task = TaskAt(taskIndex);
    ItemCountElementUIBehaviour* element =
        orderIndex >= 0 && orderIndex < static_cast<int>(animatedTaskRewardRefreshElements.size())
            ? animatedTaskRewardRefreshElements[static_cast<std::size_t>(orderIndex)].Get()
            : nullptr;
    if (task == nullptr || !task->rewardItem) {
        co_return;
    }
    const Row* row = taskIndex < static_cast<int>(taskElements.size())
                         ? taskElements[static_cast<std::size_t>(taskIndex)].Get()
                         : nullptr;
    // The flight starts at the reward icon of the task's own row. If the row or its icon is
    // missing, it starts at the origin with a scale of 1.
    const ItemCountElementUIBehaviour* rowReward = row != nullptr ? row->rewardElement.Get() : nullptr;
    const engine::Image* startImage = rowReward != nullptr ? rowReward->itemImage.Get() : nullptr;
    const engine::RectTransform* start = startImage != nullptr ? &startImage->rectTransform() : nullptr;
    SetShown(element, false);
    if (element != nullptr) {
        element->SetItem(*task->rewardItem);
        SetShown(element, false);
    }
    // Credit comes before any delay, so by the first landing the refresh share holds the sum of
    // all flights: three tasks of 10 make 30. The separate share lets a reset give back just these
    // points and leave a manual claim's in flight.
    if (CreditTask(*task)) {
        m_PointsInFlight += task->rewardItem->amount();
        m_RefreshFlightPoints += task->rewardItem->amount();
    }
    const engine::Vector3 from = WorldOf(start);
    const engine::Vector3 to = WorldOf(animatedTaskRewardElementEndPosition.Get());
    // For a flight from (300, 200) to (100, 600) the middle is (200, 400) and the control point
    // (100, 500).
    const engine::Vector3 control{(from.x + to.x) * 0.5f - kRefreshFlightBend, (from.y + to.y) * 0.5f + kRefreshFlightBend,
                                  (from.z + to.z) * 0.5f};
    const float startScale = FlightStartScale(start);
    if (element != nullptr) {
        engine::Transform::Of(element->gameObject())->SetPosition(from);
        SetScale(engine::Transform::Of(element->gameObject()), startScale);
    }
    if (orderIndex > 0) {
        // Flights leave one after another: with a delay of 0.2, the first goes at once and the
        // third after 0.4 seconds.
        co_await engine::WaitForSeconds(animatedTaskRewardDurationDelay * static_cast<float>(orderIndex));
    }
    if (element != nullptr) {
        co_await Fly(element, from, control, startScale);
    }
    SetShown(element, false);
    if (orderIndex == 0) {
        // The counter counts every flight's points up from the first landing.
        m_PointsInFlight -= m_RefreshFlightPoints;
        m_RefreshFlightPoints = 0;
        StartAnimateProgressAfterTaskRefresh();
    }
}

// --- the chest strip's owner ------------------------------------------------

std::shared_ptr<CompetitionData> TaskBody::GetChestStripData() const { return m_Data; }

std::shared_ptr<CompetitionChestMilestoneData> TaskBody::GetCurrentChestMilestone() const {
    return m_Data ? m_Data->GetCurrentBSMilestone() : nullptr;
}

engine::RectTransform* TaskBody::GetChestStripWindowContainer() const { return windowContainer.Get(); }

void TaskBody::CloseChestsPanel() {
    if (ChestMilestoneStrip* strip = chestStrip.Get()) {
        strip->CloseChestsPanel();
    }
}

// The seller's badge counts the chests still to open.
void TaskBody::OnChestElementsUpdated() { BalloonSellerBehaviour::CheckIconState(); }

// Closing the panel by a click leaves nothing else to continue the flow, so a refresh that is due
// is tried here. Closing from code is followed by whatever its caller does next.
void TaskBody::OnChestsPanelClosed(bool byClick) {
    ResetUIElementAnimations();
    if (byClick) {
        TryTaskListRefresh();
    }
}

// Goes on after a chest's reward in one of three ways. If results are due, the whole window is
// redrawn. After any chest but the first, the player stays on the tab and a due refresh is tried.
// After the first, the leaderboard opens.
void TaskBody::OnMilestoneRewardEnd(const CompetitionChestMilestoneData& milestone) {
    if (!m_Data) {
        return;
    }
    if (m_Data->IsNeedShowResults()) {
        CloseChestsPanel();
        UpdateUIElements(false);
    } else if (milestone.orderInList != 0) {
        CloseChestsPanel();
        UpdateWindowAfterCheckMilestones();
        TryTaskListRefresh();
    } else {
        // The list is sorted before the tab opens, so it is in order when shown. The update that
        // follows takes away the block notice once the first milestone counts as collected.
        m_Data->SortLeaderboard(true, false);
        CloseChestsPanel();
        SelectTab(false);
        UpdateWindowAfterCheckMilestones();
    }
}
