// Other members' task lines from the co-op chat, the guard against stale
// board updates, the catch-up reloads and the open window's refreshers.
#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using coop_event::BoardNow;

constexpr int kMostAheadSeconds = 60;

bool IsOwn(const std::string& uid) {
    return !uid.empty() && uid == WWWRequestManager::myUID;
}

// Fresh board data for the current record; its callback redraws the board
// (and the race tab too when the group was not known yet).
void StandardRefresh() {
    WWWManager& www = WWWManager::Singleton();
    if (www.IsCoopEventDataUpdating()) {
        return;
    }
    const bool groupKnown = CoopEventBehaviour::data && CoopEventBehaviour::data->m_IsGroupInited;
    www.PreloadCoopEventData(
        [groupKnown] {
            if (const auto record = CoopEventBehaviour::data) {
                if (groupKnown) {
                    record->UpdateTaskListPanel();
                } else {
                    record->UpdateTaskListPanelAndRaceTab();
                }
            }
        },
        !groupKnown, false);
}

// A second, then until no refresh runs, then the standard refresh.
engine::Routine Reload(bool correction) {
    co_await CoopEventBehaviour::WaitByEitherClock(1.0);
    while (WWWManager::Singleton().IsCoopEventDataUpdating()) {
        co_await engine::Wait::Frames(1);
    }
    StandardRefresh();
    if (correction) {
        // Stale lines that come while the fresh data is on its way ask for
        // nothing more.
        while (WWWManager::Singleton().IsCoopEventDataUpdating()) {
            co_await engine::Wait::Frames(1);
        }
        CoopEventBehaviour::lastUpdateCorrection = false;
    }
}

std::vector<std::shared_ptr<CoopEventBehaviour::EventTask>>& RemovedTasks() {
    return CoopEventTaskListPanelUIBehaviour::removedTasks;
}

void ForgetRemoved(const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    auto& removed = RemovedTasks();
    removed.erase(std::remove(removed.begin(), removed.end(), task), removed.end());
}

CoopEventTaskListPanelUIBehaviour* Board() {
    CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
    return window != nullptr ? window->taskListPanel.Get() : nullptr;
}

// The open window's board list, the line of `selected` when given, and the
// tab buttons that follow the board (the race tab's only when asked).
void RedrawBoard(const std::shared_ptr<CoopEventBehaviour::EventTask>* selected, bool dontScrollToEndOnReset,
                 bool raceTab) {
    CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
    if (window == nullptr) {
        return;
    }
    if (CoopEventTaskListPanelUIBehaviour* board = Board()) {
        board->UpdateTaskList(true, dontScrollToEndOnReset);
        if (selected != nullptr) {
            board->UpdateSelectedTask(true, *selected);
        }
    }
    if (raceTab) {
        window->UpdateDerbyTabButton(false);
    }
    window->UpdateMilestoneTabButton(false);
}

}  // namespace

// --- the stale guard and the reloads ---

bool CoopEventBehaviour::Data::CheckTimestamp(int ts) {
    if (ts <= 0) {
        return true;
    }
    if (ts < CoopEventBehaviour::lastUpdateTimestamp) {
        if (!CoopEventBehaviour::lastUpdateCorrection) {
            CoopEventBehaviour::lastUpdateCorrection = true;
            TryUpdateCoopData();
        }
        return false;
    }
    // A time far ahead of the server clock is no clock reading: kept, it
    // would make every later update look stale.
    if (ts <= BoardNow() + kMostAheadSeconds) {
        CoopEventBehaviour::lastUpdateTimestamp = ts;
    } else {
        engine::Log::Warning("co-op board update dated ", ts - BoardNow(), " s ahead of the server clock");
    }
    return true;
}

void CoopEventBehaviour::Data::TryUpdateCoopData() {
    ExpeditionSceneSwitcher::StartKeptRoutine(Reload(true));
}

void CoopEventBehaviour::Data::UpdateTasks() {
    ExpeditionSceneSwitcher::StartKeptRoutine(Reload(false));
}

// --- other members' lines ---

void CoopEventBehaviour::Data::OnTakeTask(const std::string& uid, const std::string& taskId, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (!task) {
        if (IsOwn(uid) || IsCoopEventWindowActive()) {
            StandardRefresh();
        }
        return;
    }
    // The line gives the end of the take: its start is what the guard checks.
    const long long takenAt = static_cast<long long>(ts) - task->timeToComplete;
    const int checked = static_cast<int>(
        std::clamp<long long>(takenAt, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (!CheckTimestamp(checked) || task->HasUser()) {
        return;
    }
    task->user = CoopHouseBehaviour::User::GetUser(uid);
    // A task given back after a cancel is a fresh take for its new holder.
    task->isCanceled = false;
    task->startTime = BoardNow();
    task->endTime = task->startTime + task->timeToComplete;
    UpdateTaskListPanelAndSelectedTask(task, false);
    if (!IsOwn(uid) && IsCoopEventWindowActive()) {
        StandardRefresh();
    }
}

void CoopEventBehaviour::Data::OnCancelTask(const std::string& taskId, const std::string& uid, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (task && task->HasUser() && task->user->uid == uid && IsOwn(uid)) {
        task->isCanceled = true;
        UpdateTaskListPanelAndSelectedTask(task, false);
        return;
    }
    if (!CheckTimestamp(ts)) {
        return;
    }
    if (!task) {
        if (IsCoopEventWindowActive()) {
            StandardRefresh();
        }
        return;
    }
    if (task->removedTime < 1) {
        task->isCanceled = true;
        UpdateTaskListPanelAndSelectedTask(task, false);
    }
}

void CoopEventBehaviour::Data::OnSpeedupTask(const std::string& taskId, const std::string& uid, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if ((!task || !IsOwn(uid)) && !CheckTimestamp(ts)) {
        return;
    }
    if (!task) {
        if (IsCoopEventWindowActive()) {
            StandardRefresh();
        }
        return;
    }
    if (!task->HasUser()) {
        task->SpeedupTime();
        if (!IsOwn(uid)) {
            UpdateTaskListPanel();
        }
    }
}

void CoopEventBehaviour::Data::OnRemoveTask(const std::string& taskId, const std::string& uid, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    const bool own = IsOwn(uid);
    if (task && !own && task == currentUserTask()) {
        return;
    }
    if ((!task || !own) && !CheckTimestamp(ts)) {
        return;
    }
    if (!task || (task->HasUser() && task->user->uid != uid)) {
        if (IsCoopEventWindowActive()) {
            StandardRefresh();
        }
        return;
    }
    if (!own && task->IsRemoved()) {
        return;
    }
    if (std::find(RemovedTasks().begin(), RemovedTasks().end(), task) == RemovedTasks().end()) {
        // A removal always reads as removed, whatever time the line gave.
        task->removedTime = std::max(ts, 2);
        ++removedTaskCount;
        RemovedTasks().push_back(task);
    }
    UpdateTaskListPanelAndSelectedTask(task, true);
    if (WWWManager::Singleton().IsCoopEventDataUpdating() || own || !IsCoopEventWindowActive()) {
        ForgetRemoved(task);
        UpdateTaskListPanel();
        return;
    }
    // Another member's removal stays shown until fresh data arrived.
    const std::weak_ptr<EventTask> shown = task;
    WWWManager::Singleton().PreloadCoopEventData(
        [shown] {
            ForgetRemoved(shown.lock());
            if (const auto record = CoopEventBehaviour::data) {
                record->UpdateTaskListPanel();
            }
        },
        false, false);
}

void CoopEventBehaviour::Data::OnCompleteTask(const std::string& uid, const std::string& taskId, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (!task) {
        if (IsCoopEventWindowActive()) {
            StandardRefresh();
        }
        return;
    }
    // A repeated line credits nothing twice.
    if (!task->HasUser() || task->IsMyTask() || task->user->uid != uid || task->completedTime >= 2 ||
        !CheckTimestamp(ts)) {
        return;
    }
    task->isAnimatedAddPoints = true;
    task->completedTime = BoardNow();
    UpdateTaskListPanel();
    if (CoopEventDerbyPanelUIBehaviour* race = CoopEventDerbyPanelUIBehaviour::openPanel();
        race != nullptr && race->gameObject().activeInHierarchy()) {
        race->CheckAnimate();
    }
    if (const auto entry = EventCoopUsersRanking::GetUserRanking(userRankingList, uid)) {
        ++entry->completedTaskCount;
        entry->points += task->rewardPoints;
    }
}

// --- the window ---

void CoopEventBehaviour::Data::CheckCurrentTask() const {
    const UIManager* ui = UIManager::Singleton();
    CoopEventTaskIconUIBehaviour* icon =
        ui != nullptr && ui->hudUI ? ui->hudUI->coopEventTaskIconUI.Get() : nullptr;
    if (icon != nullptr) {
        icon->Set(currentUserTask());
    }
}

bool CoopEventBehaviour::Data::IsCoopEventWindowActive() const {
    const UIManager* ui = UIManager::Singleton();
    const BaseUIBehaviour* window = ui != nullptr ? ui->coopEventUI.Get() : nullptr;
    return window != nullptr && CoopEventUIBehaviour::Current() != nullptr && window->isActive();
}

void CoopEventBehaviour::Data::UpdateTaskListPanel() const {
    RedrawBoard(nullptr, false, false);
}

void CoopEventBehaviour::Data::UpdateTaskListPanelAndSelectedTask(const std::shared_ptr<EventTask>& task,
                                                                  bool dontScrollToEndOnReset) const {
    RedrawBoard(&task, dontScrollToEndOnReset, false);
}

void CoopEventBehaviour::Data::UpdateTaskListPanelAndRaceTab() const {
    RedrawBoard(nullptr, false, true);
}
