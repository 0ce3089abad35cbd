#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/MessageDialogOrderUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/WindowBindings.h"

namespace {

using coop_event::kIncompletedKey;
using coop_event::kUnlimitedKey;
using coop_event::Now;
using coop_event::NowWhole;
using coop_event::Show;
using TaskPtr = CoopEventTaskListPanelUIBehaviour::TaskPtr;

constexpr const char* kPickTaskKey = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_PICK_TASK_TEXT";
constexpr const char* kOwnProgressKey = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_MY_TASK_PROGRESS_TEXT";
constexpr const char* kCountKey = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_MY_TASK_COUNT_TEXT";

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) { TextUtil::SetText(text.Get(), value); }

// A countdown drawn each frame is laid out again only when it reads otherwise.
void SetChangedLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get(); label != nullptr && label->text() != value) {
        TextUtil::SetText(label, value);
    }
}

std::string Duration(double seconds) { return MainManager::SecondsAuto2MaxNoLeadingZeroes(seconds); }

bool ContainsTask(const std::vector<TaskPtr>& list, const TaskPtr& task) {
    return task != nullptr && std::find(list.begin(), list.end(), task) != list.end();
}

// The holder is one of the co-op's members as its loaded list has them.
bool HolderIsMember(const CoopEventBehaviour::EventTask& task, const CoopHouseBehaviour::CoopData* coop) {
    return task.HasUser() && coop != nullptr && coop->HasMember(task.user->uid);
}

// A goal's picture the content lacks shows the placeholder and is reported
// as missing, so a world that forgot it is found.
void SetIconOn(const engine::Ref<engine::Image>& image, const std::string& spriteName) {
    if (engine::Image* picture = image.Get()) {
        picture->SetSprite(MainManager::LoadSpriteIcon(spriteName));
    }
}

std::string Progress(const char* key, int progress, int count) {
    return LocalizationManager::GetText(key, progress, count);
}

}  // namespace

// --- set-up ------------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::ResetStaticParams() { removedTasks.clear(); }

void CoopEventTaskListPanelUIBehaviour::Initialize() {
    if (ScrollRectUIBehaviour* list = tasksScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
    m_TaskElements.clear();
    for (CoopEventTaskElementUIBehaviour* cell : gameObject().GetComponentsInChildren<CoopEventTaskElementUIBehaviour>(true)) {
        m_TaskElements.emplace_back(cell);
    }
    SetText(pickTaskText, LocalizationManager::GetText(kPickTaskKey));
    if (!speedupCancelText) {
        if (engine::Button* button = speedupCancelButton.Get()) {
            speedupCancelText = button->gameObject().GetComponentInChildren<engine::Text>(true);
        }
    }
    const engine::Ref<CoopEventTaskListPanelUIBehaviour> self(this);
    if (TargetUIBehaviour* hint = dailyTaskHintTargetUI.Get()) {
        hint->OnHintShow = [self] {
            if (CoopEventTaskListPanelUIBehaviour* board = self.Get()) {
                board->NeighborGiftImagePointerDown();
            }
        };
    }
    SetText(dailyTaskHintText, LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_DAILY_TASK_HINT_TEXT"));
    if (engine::Button* take = acceptTaskButton.Get()) {
        TextUtil::SetText(take->gameObject().GetComponentInChildren<engine::Text>(true),
                          LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_TAKE_BUTTON"));
    }
    m_Subscriptions.clear();
    const std::pair<engine::Ref<engine::Button>*, void (CoopEventTaskListPanelUIBehaviour::*)()> buttons[] = {
        {&acceptTaskButton, &CoopEventTaskListPanelUIBehaviour::TakeTaskButtonClick},
        {&removeTaskButton, &CoopEventTaskListPanelUIBehaviour::RemoveOrCancelTaskButtonClick},
        {&speedupCancelButton, &CoopEventTaskListPanelUIBehaviour::SpeedupCancelTimeButtonClick},
        {&buyNewTaskButton, &CoopEventTaskListPanelUIBehaviour::BuyNewTaskButtonClick},
    };
    for (const auto& [button, action] : buttons) {
        if (engine::Button* control = button->Get()) {
            m_Subscriptions.push_back(WindowBindings::Calls(control->onClick(), self, action));
        }
    }
    // The single target and the first of the three explain subtask 1.
    const std::pair<engine::Ref<TargetUIBehaviour>*, int> subtaskTargets[] = {
        {&myTaskSingleTargetUI, 0}, {&myTaskTriple1TargetUI, 0}, {&myTaskTriple2TargetUI, 1}, {&myTaskTriple3TargetUI, 2}};
    for (const auto& [target, index] : subtaskTargets) {
        if (TargetUIBehaviour* control = target->Get()) {
            const engine::Ref<TargetUIBehaviour> where(control);
            control->OnHintShow = [self, where, index = index] {
                if (CoopEventTaskListPanelUIBehaviour* board = self.Get()) {
                    board->ShowSubtaskHint(index, where.Get());
                }
            };
        }
    }
    if (TargetUIBehaviour* captain = myTaskCaptainPointsPanelTargetUI.Get()) {
        const engine::Ref<TargetUIBehaviour> where(captain);
        captain->OnHintShow = [where] {
            if (HintUIBehaviour* hint = HintUIBehaviour::Current(); hint != nullptr && where) {
                hint->ActivateCustomText({}, LocalizationManager::GetText("captain_point"),
                                         &where->rectTransform(), true);
            }
        };
    }
    if (MessageDialogOrderUIBehaviour* dialog = orderDialog.Get()) {
        dialog->coopPanel = self;
        dialog->Initialize();
    }
}

void CoopEventTaskListPanelUIBehaviour::Set() {
    isWaitBuyNewTaskResponse = false;
    isWaitRemoveTaskResponse = false;
    isWaitSpeedupCancelTaskResponse = false;
    isWaitCancelTaskResponse = false;
    currentEvent = CoopEventBehaviour::data;
    UpdateTaskList(false, false);
    FindMyOrFirstTask();
}

void CoopEventTaskListPanelUIBehaviour::OnUpdateEventData() {
    const auto& model = CoopEventBehaviour::data;
    if (currentEvent && model && model != currentEvent && model->id == currentEvent->id) {
        currentEvent = model;
    }
}

// --- the player's co-op --------------------------------------------------------

std::shared_ptr<CoopHouseBehaviour::User> CoopEventTaskListPanelUIBehaviour::CurrentCoopUser() const {
    const auto& membership = CoopHouseBehaviour::data;
    return membership ? membership->CurrentCoopUser() : nullptr;
}

std::shared_ptr<CoopHouseBehaviour::CoopData> CoopEventTaskListPanelUIBehaviour::m_CoopData() const {
    const auto& membership = CoopHouseBehaviour::data;
    return membership ? membership->CurrentCoop() : nullptr;
}

bool CoopEventTaskListPanelUIBehaviour::IsWaitCancelTimer() const {
    return currentEvent != nullptr && Now() < currentEvent->cancelTaskTime;
}

// --- the list ------------------------------------------------------------------

bool CoopEventTaskListPanelUIBehaviour::IsShownOnBoard(const TaskPtr& task, const CoopHouseBehaviour::CoopData* coop,
                                                      int now) {
    if (!task) {
        return false;
    }
    const CoopEventBehaviour::EventTask& t = *task;
    if (t.isCanceled || t.completedTime > 1 || t.removedTime > 1 || t.IsWaitRemoveResponse()) {
        return false;
    }
    if (t.IsMyTask()) {
        if (!t.isUnlimitedTime && t.endTime >= 1 && now >= t.endTime) {
            // Its time ran out while the board looked away: told once.
            if (const auto& model = CoopEventBehaviour::data) {
                model->OnIncompleteTask(task, WWWRequestManager::myUID);
            }
            return false;
        }
    } else if (!t.isUnlimitedTime && t.endTime > 0 && now >= t.endTime) {
        return false;
    }
    if (t.HasUser() && coop != nullptr && coop->memberList) {
        if (!HolderIsMember(t, coop)) {
            return false;
        }
        const CoopEventBehaviour::Info* config = CoopEventBehaviour::m_Info.get();
        const bool showInactive = config != nullptr && config->showTaskInactiveUsers;
        if (!showInactive && !t.user->IsParticipateInEventId(currentEvent ? currentEvent->id : std::string())) {
            return false;
        }
    }
    return true;
}

void CoopEventTaskListPanelUIBehaviour::UpdateTaskList(bool dontScrollToStartOnReset, bool dontScrollToEndOnReset) {
    if (!currentEvent) {
        currentEvent = CoopEventBehaviour::data;
        if (!currentEvent) {
            mainScrollRectTaskList.clear();
            return;
        }
    }
    const std::shared_ptr<CoopEventBehaviour::Data> event = currentEvent;
    const int max = event->GetMaxTaskCountForCurrentUser();
    const int available = std::max(0, std::min(event->GetLeftTaskCountForCurrentUser(), max));
    SetText(availableTasksText,
            LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_AVAILABLE_TASK_COUNT_TEXT",
                                         available, max));
    SetText(availableDailyTasksText,
            LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_DAILY_TASK_COUNT_TEXT", available, max));
    const bool daily = CoopEventBehaviour::m_Info && CoopEventBehaviour::m_Info->isDailyTasks;
    Show(dailyTaskPanel.Get(), daily);
    Show(availableTasksText.Get(), !daily);

    mainScrollRectTaskList.clear();
    Show(buyNewTaskButton.Get(), false);
    const int now = NowWhole();
    const std::shared_ptr<CoopHouseBehaviour::CoopData> coop = m_CoopData();
    for (const TaskPtr& task : event->taskList) {
        if (IsShownOnBoard(task, coop.get(), now)) {
            mainScrollRectTaskList.push_back(task);
        }
    }

    std::erase_if(removedTasks, [now](const TaskPtr& task) {
        return !task || static_cast<long long>(task->removedTime) + kRemovedShowSeconds <= now;
    });

    Show(waitListImage.Get(), mainScrollRectTaskList.empty());
    Show(listContainer.Get(), !mainScrollRectTaskList.empty());

    SortTasks(mainScrollRectTaskList);

    if (ScrollRectUIBehaviour* list = tasksScrollRect.Get()) {
        list->dontScrollToStartOnReset = dontScrollToStartOnReset;
        list->dontScrollToEndOnReset = dontScrollToEndOnReset;
        list->realElementsCount(static_cast<int>(mainScrollRectTaskList.size() + removedTasks.size()));
        list->dontScrollToStartOnReset = false;
        list->dontScrollToEndOnReset = false;
    }

    if (m_CurrentTask && m_CurrentTask->IsMyTask() && m_CurrentTask->completedTime >= 2) {
        SelectedElement(nullptr);
    }
}

void CoopEventTaskListPanelUIBehaviour::SortTasks(std::vector<TaskPtr>& tasks) const {
    const int now = NowWhole();
    std::stable_sort(tasks.begin(), tasks.end(),
                     [now](const TaskPtr& a, const TaskPtr& b) { return CompareTasks(a, b, now) < 0; });
}

int CoopEventTaskListPanelUIBehaviour::CompareTasks(const TaskPtr& t1, const TaskPtr& t2, int now) {
    if (t1 == t2) {
        return 0;
    }
    if (!t1 || !t2) {
        return t1 ? -1 : 1;
    }
    const bool removed1 = ContainsTask(removedTasks, t1);
    const bool removed2 = ContainsTask(removedTasks, t2);
    if (removed1 != removed2) {
        return removed1 ? 1 : -1;
    }
    // A removal time of exactly 1 ranks as not removed: counting it as
    // neither would make the order cycle (1 ~ removed, 1 ~ kept, removed > kept).
    const bool gone1 = t1->removedTime >= 2;
    const bool gone2 = t2->removedTime >= 2;
    if (gone1 != gone2) {
        return gone1 ? 1 : -1;
    }
    if (!gone1) {
        const bool own1 = t1->IsMyTask();
        const bool own2 = t2->IsMyTask();
        if (own1 != own2) {
            return own1 ? -1 : 1;
        }
        const bool held1 = t1->HasUser();
        const bool held2 = t2->HasUser();
        if (held1 != held2) {
            return held1 ? -1 : 1;
        }
    }
    const bool ready1 = t1->availableToTakeTime <= now;
    const bool ready2 = t2->availableToTakeTime <= now;
    if (ready1 != ready2) {
        return ready1 ? -1 : 1;
    }
    if (t1->availableToTakeTime != t2->availableToTakeTime) {
        return t1->availableToTakeTime < t2->availableToTakeTime ? -1 : 1;
    }
    const int byId = t1->id.compare(t2->id);
    return byId < 0 ? -1 : (byId > 0 ? 1 : 0);
}

void CoopEventTaskListPanelUIBehaviour::FindMyOrFirstTask() {
    TaskPtr chosen = mainScrollRectTaskList.empty() ? nullptr : mainScrollRectTaskList.front();
    if (currentEvent) {
        const TaskPtr mine = currentEvent->currentUserTask();
        const int now = NowWhole();
        for (const TaskPtr& task : currentEvent->taskList) {
            if (task && task == mine && task->completedTime <= 0 && !task->isCanceled && task->removedTime <= 1 &&
                (task->isUnlimitedTime || task->endTime <= 0 || now < task->endTime)) {
                chosen = task;
                break;
            }
        }
    }
    SelectedElement(chosen);
}

// --- the selection -----------------------------------------------------------------

bool CoopEventTaskListPanelUIBehaviour::IsTaskSelected(const CoopEventTaskElementUIBehaviour* element) const {
    return m_CurrentTaskSelected != nullptr && element != nullptr && element->eventTask() == m_CurrentTaskSelected;
}

bool CoopEventTaskListPanelUIBehaviour::IsTaskSelected(const TaskPtr& task) const {
    return m_CurrentTaskSelected != nullptr && m_CurrentTaskSelected == task;
}

void CoopEventTaskListPanelUIBehaviour::UpdateSelectedTask(bool isCheck, const TaskPtr& task) {
    if (!isCheck || task == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
}

CoopEventTaskListPanelUIBehaviour::Selection CoopEventTaskListPanelUIBehaviour::Classify(const TaskPtr& task) const {
    Selection s;
    const int now = NowWhole();
    const std::shared_ptr<CoopHouseBehaviour::CoopData> coop = m_CoopData();
    const CoopEventBehaviour::CurrentUserEventData* own = currentEvent ? currentEvent->currentUserEventData.get() : nullptr;
    const int extraTasks = own != nullptr ? own->extraTaskCount : 0;
    const int left = currentEvent ? currentEvent->GetLeftTaskCountForCurrentUser() : 0;
    s.own = task && task->IsMyTask();
    s.ownOpen = s.own && !task->isCanceled && task->completedTime <= 0;
    s.ownRunning = s.ownOpen && (task->isUnlimitedTime || now < task->endTime);
    s.free = task && !HolderIsMember(*task, coop.get()) && task->availableToTakeTime <= now && task->removedTime <= 0;
    s.members = task && task->HasUser() && task->user->uid != WWWRequestManager::myUID && HolderIsMember(*task, coop.get());
    if (s.free && currentEvent) {
        bool canTake = left > 0;
        if (!canTake && extraTasks < 1) {
            if (const std::optional<DailyWindow> window = DailyTakeWindow()) {
                canTake = now < window->periodEnd && window->blockEnd < now;
            }
        }
        const TaskPtr running = currentEvent->currentUserTask();
        const bool noRunningTask = !running || (!running->isUnlimitedTime && running->endTime <= now);
        s.takeShown = canTake && noRunningTask;
    }
    s.cancelWaitApplies = currentEvent && (left > 0 || extraTasks < 1);
    const std::shared_ptr<CoopHouseBehaviour::User> me = CurrentCoopUser();
    s.mayRemove = me && me->CanRemoveTask();
    s.waiting = IsWaitCancelTimer();
    return s;
}

void CoopEventTaskListPanelUIBehaviour::SelectedElement(const TaskPtr& task) {
    m_CurrentTask = task;
    m_CurrentTaskSelected = nullptr;
    const Selection s = Classify(task);
    const bool inCancelWait = s.cancelWaitApplies && s.waiting;
    const bool details = s.free || s.ownOpen || s.members;
    const bool infoShown = !inCancelWait && details;
    Show(taskInfoPanel.Get(), infoShown);
    Show(speedupCancelButton.Get(), inCancelWait);
    Show(cancelTimeText.Get(), inCancelWait);
    Show(pickTaskText.Get(), inCancelWait || !infoShown);
    Show(myTaskCaptainPointsPanelTargetUI.Get(), s.own || !s.members);
    const std::size_t place = s.own ? 1 : 0;
    if (engine::RectTransform* block = taskParentPanel.Get()) {
        block->SetAnchoredPosition(positionTaskPanel[place]);
    }
    if (engine::RectTransform* block = buttonParentPanel.Get()) {
        block->SetAnchoredPosition(positionButtonsPanel[place]);
    }
    if (inCancelWait) {
        SetText(pickTaskText, LocalizationManager::GetText(kPickTaskKey));
        return;
    }
    if (s.free || s.ownOpen) {
        DrawDetails(*task, s.own, s.own ? kOwnProgressKey : kCountKey, false);
        Show(taskInfoBackground.Get(), !s.own);
        Show(acceptTaskButton.Get(), s.takeShown);
        Show(removeTaskButton.Get(), s.ownRunning || (s.free && s.mayRemove));
        Show(myTaskTimePanelTargetUI.Get(), true);
        MoveSelectionMark();
        return;
    }
    if (s.members) {
        DrawDetails(*task, false, kCountKey, true);
        Show(taskInfoBackground.Get(), true);
        Show(acceptTaskButton.Get(), false);
        Show(removeTaskButton.Get(), false);
        Show(myTaskTimePanelTargetUI.Get(), false);
        MoveSelectionMark();
        return;
    }
    SetText(pickTaskText, LocalizationManager::GetText(kPickTaskKey));
}

void CoopEventTaskListPanelUIBehaviour::DrawDetails(const CoopEventBehaviour::EventTask& task, bool own,
                                                    const char* progressKey, bool membersTask) {
    SetText(myTaskText, std::string());
    std::string time;
    if (task.isUnlimitedTime) {
        time = LocalizationManager::GetText(kUnlimitedKey);
    } else if (own) {
        const int now = NowWhole();
        time = now < task.endTime ? Duration(task.endTime - now) : LocalizationManager::GetText(kIncompletedKey);
    } else {
        time = Duration(task.timeToComplete);
    }
    SetText(myTaskTimeText, time);
    SetText(myTaskPointText, std::to_string(task.rewardPoints));
    SetText(myCaptainPointText, std::to_string(task.captainPoints));
    const std::vector<CoopEventBehaviour::EventSubTask>& subtasks = task.subtaskList;
    const engine::Ref<engine::Image>* triplePictures[] = {&myTaskTriple1Image, &myTaskTriple2Image, &myTaskTriple3Image};
    const engine::Ref<engine::Text>* tripleProgress[] = {&myTaskTriple1ProgressText, &myTaskTriple2ProgressText,
                                                         &myTaskTriple3ProgressText};
    const engine::Ref<engine::Text>* tripleDescriptions[] = {&myTaskTriple1DescText, &myTaskTriple2DescText,
                                                             &myTaskTriple3DescText};
    const bool single = subtasks.size() == 1;
    const bool triple = subtasks.size() > 1;
    Show(myTaskImage.Get(), single);
    Show(subtaskSinglePanel.Get(), single);
    Show(subtaskTriplePanel.Get(), triple);
    for (const auto* picture : triplePictures) {
        Show(picture->Get(), triple);
    }
    if (single) {
        const CoopEventBehaviour::EventSubTask& subtask = subtasks.front();
        SetIconOn(myTaskImage, subtask.spriteName);
        SetText(myTaskProgressText, Progress(progressKey, subtask.progress, subtask.count));
        SetText(myTaskDescText, LocalizationManager::GetText(subtask.descriptionText));
    } else if (triple) {
        // Another member's progress on a three-goal task is not ours to know.
        const std::size_t shown = std::min<std::size_t>(subtasks.size(), 3);
        for (std::size_t i = 0; i < shown; ++i) {
            const CoopEventBehaviour::EventSubTask& subtask = subtasks[i];
            SetIconOn(*triplePictures[i], subtask.spriteName);
            SetText(*tripleProgress[i], Progress(progressKey, membersTask ? 0 : subtask.progress, subtask.count));
            SetText(*tripleDescriptions[i], LocalizationManager::GetText(subtask.descriptionText));
        }
    }
}

void CoopEventTaskListPanelUIBehaviour::MoveSelectionMark() {
    m_CurrentTaskSelected = m_CurrentTask;
    for (const engine::Ref<CoopEventTaskElementUIBehaviour>& cell : m_TaskElements) {
        if (CoopEventTaskElementUIBehaviour* element = cell.Get()) {
            element->CheckSelected();
        }
    }
}

// --- tooltips ------------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::ShowSubtaskHint(int index, TargetUIBehaviour* target) {
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    if (hint == nullptr || target == nullptr || !m_CurrentTask) {
        return;
    }
    const std::vector<CoopEventBehaviour::EventSubTask>& subtasks = m_CurrentTask->subtaskList;
    if (index < 0 || static_cast<std::size_t>(index) >= subtasks.size()) {
        return;
    }
    const CoopEventBehaviour::EventSubTask& subtask = subtasks[static_cast<std::size_t>(index)];
    hint->ActivateCustomText({},
                             LocalizationManager::GetText(subtask.hintText, subtask.count - subtask.progress,
                                                          LocalizationManager::GetTextByNameId(subtask.attachedTo)),
                             &target->rectTransform(), true);
}

// --- the daily hint ---------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::NeighborGiftImagePointerDown() {
    if (engine::GameObject* bubble = dailyTaskHintPanel.Get()) {
        bubble->SetActive(false);
        dailyTaskHintWaitFrame = kDailyHintRestartFrames;
        dailyTaskHintStartTime = Now();
    }
}

// --- each frame -----------------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::Update() {
    if (!currentEvent) {
        return;
    }
    const double now = Now();
    const CoopEventBehaviour::CurrentUserEventData* own = currentEvent->currentUserEventData.get();
    const bool waiting = IsWaitCancelTimer();
    if (!waiting && m_ShowsCancelWait) {
        // The wait ran out between two frames: no frame saw it at 0.
        m_ShowsCancelWait = false;
        UpdateTaskList(true, false);
        SelectedElement(m_CurrentTask);
    } else if (waiting) {
        m_ShowsCancelWait = true;
        const double left = currentEvent->cancelTaskTime - now;
        SetChangedLabel(cancelTimeText,
                       LocalizationManager::GetText(
                           "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_SPEEDUP_CANCEL_TIME_TEXT", Duration(left)));
        if (const std::optional<int> price = CancelWaitPriceStep(now)) {
            SetChangedLabel(speedupCancelText,
                    LocalizationManager::GetText(
                        "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_SPEEDUP_CANCEL_TIME_BUTTON", *price));
        }
    } else if (m_CurrentTask && m_CurrentTask->IsMyTask()) {
        const TaskPtr task = m_CurrentTask;
        if (task->isUnlimitedTime) {
            SetChangedLabel(myTaskTimeText, LocalizationManager::GetText(kUnlimitedKey));
        } else if (task->endTime - now > 0) {
            SetChangedLabel(myTaskTimeText, Duration(task->endTime - now));
        } else {
            if (!ContainsTask(currentEvent->incompletedTaskList, task)) {
                currentEvent->OnIncompleteTask(task, WWWRequestManager::myUID);
                UpdateTaskList(true, false);
                SelectedElement(m_CurrentTask);
            }
            SetChangedLabel(myTaskTimeText, LocalizationManager::GetText(kIncompletedKey));
        }
    } else if (const std::optional<DailyWindow> window = DailyTakeWindow();
               window && m_CurrentTask && own->leftTaskCount <= 0) {
        // The take button's rule follows the daily window: redraw as it moves.
        const engine::Button* take = acceptTaskButton.Get();
        const bool takeShown = take != nullptr && take->gameObject().activeSelf();
        if (takeShown ? (now > window->periodEnd || now < window->blockEnd)
                      : (now < window->periodEnd && now > window->blockEnd)) {
            SelectedElement(m_CurrentTask);
        }
    }
    UpdateDailyHint(now);
}

void CoopEventTaskListPanelUIBehaviour::UpdateDailyHint(double now) {
    const CoopEventBehaviour::Info* config = CoopEventBehaviour::m_Info.get();
    engine::GameObject* bubble = dailyTaskHintPanel.Get();
    if (config == nullptr || !config->isDailyTasks || bubble == nullptr) {
        return;
    }
    // Counts down to 0 once per touch and rests below it.
    if (dailyTaskHintWaitFrame >= 0) {
        --dailyTaskHintWaitFrame;
    }
    if (dailyTaskHintWaitFrame == 0 && !bubble->activeSelf()) {
        bubble->SetActive(true);
        dailyTaskHintStartTime = now;
    }
    if (bubble->activeSelf()) {
        const std::optional<DailyWindow> window = DailyTakeWindow();
        const double reset = window ? window->periodEnd : now;
        const TimeManager* clock = TimeManager::Singleton();
        const double left = clock != nullptr ? clock->GetLeftTime(reset) : std::max(0.0, reset - now);
        SetChangedLabel(dailyTaskHintTimeText, Duration(left));
        if (dailyTaskHintStartTime > 1 && now >= dailyTaskHintStartTime + config->dailyTaskHintDuration) {
            bubble->SetActive(false);
            dailyTaskHintStartTime = 0;
        }
    }
}
