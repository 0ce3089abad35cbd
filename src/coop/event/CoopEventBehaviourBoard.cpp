// The co-op's task board as the event record holds it: the player's task
// limits and running task, reading the board from answers, the model side
// of the player's own actions, his task's progress and the stored list of
// his incomplete tasks.
#include <algorithm>
#include <set>

#include "engine/data/StoredSettings.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/JSONUtilities.h"

namespace {

using coop_event::BoardNow;

// While the settings are not loaded this is false, so neither the save nor the load touches the
// stored list.
bool KeepsIncompletedTasks() {
    return MainManager::settings && MainManager::settings->save_regatta_incompleted_tasks;
}

// For the task lists this compares shared pointers, so a task counts as held only when it is the
// very same object, not one with an equal id.
template <typename List, typename Item>
bool Holds(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// --- limits ---

int CoopEventBehaviour::Data::GetAvailableTaskCount() const {
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    const auto& membership = CoopHouseBehaviour::data;
    // Through the membership's own lookup, so a change of co-op is seen at
    // once (and its members are asked for) rather than the cached co-op's league.
    const auto coop = membership && membership->HasCoop() ? membership->CurrentCoop() : nullptr;
    // Zero here also makes GetLeftTaskCountForCurrentUser return zero and leaves only the extra
    // tasks in GetMaxTaskCountForCurrentUser.
    if (!config || !coop || coop->isRemoved || !coop->league) {
        return 0;
    }
    return config->GetAvailableTaskCount(coop->league->index);
}

// Tasks added by BuyNewTask come on top of the league's allowance: an allowance of 10 with 2 extra
// gives 12.
int CoopEventBehaviour::Data::GetMaxTaskCountForCurrentUser() const {
    const int extra = currentUserEventData ? currentUserEventData->extraTaskCount : 0;
    return extra + GetAvailableTaskCount();
}

// A player who does not take part yet sees the full allowance. For the others the smaller number
// wins, so 12 left under an allowance of 10 reads as 10.
int CoopEventBehaviour::Data::GetLeftTaskCountForCurrentUser() const {
    const int allowance = GetAvailableTaskCount();
    if (!IsParticipate(false)) {
        return allowance;
    }
    const int left = currentUserEventData ? currentUserEventData->leftTaskCount : 0;
    return std::min(allowance, left);
}

// The change is signed and the result stops at zero: 1 left with a change of -3 becomes 0. Without
// the player's event data the change is dropped.
void CoopEventBehaviour::Data::UpdateLeftTaskCount(int change) {
    if (currentUserEventData) {
        currentUserEventData->leftTaskCount = std::max(currentUserEventData->leftTaskCount + change, 0);
    }
}

int CoopEventBehaviour::Data::GetCompletedTaskCountByUser(const std::string& uid) const {
    if (uid.empty()) {
        return 0;
    }
    for (const auto& entry : userRankingList) {
        if (entry && entry->user && entry->user->uid == uid) {
            return entry->completedTaskCount;
        }
    }
    return 0;
}

// --- the player's task ---

std::shared_ptr<CoopEventBehaviour::EventTask> CoopEventBehaviour::Data::currentUserTask() const {
    // Of the player's tasks that pass every filter below, the one with the latest start wins. The
    // result is worked out from taskList on each call, so it follows changes to the task fields at
    // once.
    if (!IsParticipate(false)) {
        return nullptr;
    }
    const double now = TimeManager::currentTime();
    std::shared_ptr<EventTask> latest;
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (!task || !task->IsMyTask() || task->removedTime != 0 || task->startTime < 1 ||
            task->subtaskList.empty()) {
            continue;
        }
        // A cancelled task stays the player's while his cancel wait runs.
        if (task->isCanceled && !(now < cancelTaskTime)) {
            // With a cancel at 1000 and a delay of 300, cancelTaskTime is 1300: the task is still
            // returned at 1299 and skipped from 1300 on.
            continue;
        }
        // A finished task remains the current one until isAnimatedAddPoints is set, so completion
        // alone does not take it away from the callers.
        if (task->completedTime >= 2 && task->isAnimatedAddPoints) {
            continue;
        }
        // The comparison is strict, so of two tasks with the same start the one earlier in
        // taskList is kept.
        if (!latest || task->startTime > latest->startTime) {
            latest = task;
        }
    }
    return latest;
}

// Null means the board held here does not know the id; the chat line handlers answer that by
// asking for fresh data.
std::shared_ptr<CoopEventBehaviour::EventTask> CoopEventBehaviour::Data::GetTaskById(
    const std::string& taskId) const {
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (task && task->id == taskId) {
            return task;
        }
    }
    return nullptr;
}

// --- reading the board ---

void CoopEventBehaviour::Data::UpdateTasks(const engine::JSONNode& jsonNode, const std::string& newCoopId,
                                           bool force) {
    if (!jsonNode.IsObject()) {
        return;
    }
    // The count may stand in the answer itself or, when this record is the previous event, inside
    // its "previous_event" block. With neither, the old count stays.
    if (jsonNode.HasKey("removed_task_count")) {
        removedTaskCount = std::max(0, JSONUtilities::GetIntFromJson(jsonNode, "removed_task_count", 0));
    } else if (jsonNode.HasKey("previous_event") && CoopEventBehaviour::prevData.get() == this) {
        removedTaskCount = std::max(0, JSONUtilities::GetIntFromJson(jsonNode["previous_event"]["coop_event"],
                                                                     "removed_task_count", 0));
    }
    // Has to come before the parsing below, which fills these same lists; otherwise tasks and
    // members of the former co-op could stay among the new ones. An empty id counts as no change.
    if (!newCoopId.empty() && newCoopId != tasksForCoopId) {
        CoopEventTaskListPanelUIBehaviour::removedTasks.clear();
        taskList.clear();
        userRankingList.clear();
        tasksForCoopId = newCoopId;
    }
    // An answer without "tasks" leaves the task list as it was instead of emptying it.
    if (jsonNode.HasKey("tasks")) {
        EventTask::ParserArray(jsonNode["tasks"], taskList, force);
    }
    EventCoopUsersRanking::ParserArray(jsonNode["user_ranking"], userRankingList);
    UpdateDiffPoints();
    EventCoopRanking::SortCoopRankingList(eventRankingList);
    // Sets the HUD icon from currentUserTask, so it has to follow the parsing of the tasks.
    CheckCurrentTask();
    if (force) {
        CheckCompletedTasks(jsonNode["tasks"]);
    }
    isTasksInited = !taskList.empty();
    RefreshOwnCoopPanel();
}

// Takes back local completions the answer does not bear out: a task it names whose completedTime
// is still below 1 leaves completedTaskList. If it stayed there, OnCompleteTask would ignore its
// later completion. Tasks the answer does not name are left alone.
void CoopEventBehaviour::Data::CheckCompletedTasks(const engine::JSONNode& jsonNodeTasks) {
    if (!jsonNodeTasks.IsObject()) {
        return;
    }
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (task && task->completedTime < 1 && jsonNodeTasks.HasKey(task->id)) {
            completedTaskList.erase(std::remove(completedTaskList.begin(), completedTaskList.end(), task),
                                    completedTaskList.end());
        }
    }
}

// --- the player's own actions ---

void CoopEventBehaviour::Data::CancelTaskByUser(const std::shared_ptr<EventTask>& task,
                                                const std::string& uid) {
    // A repeated cancel would raise the member's count again and restart the wait, and a task held
    // by someone else is not his to cancel. A task without a holder passes.
    if (!task || Holds(canceledTaskList, task) || (task->HasUser() && task->user->uid != uid)) {
        return;
    }
    if (const auto entry = EventCoopUsersRanking::GetUserRanking(userRankingList, uid)) {
        ++entry->canceledTaskCount;
    }
    const int delay = CoopEventBehaviour::m_Info ? CoopEventBehaviour::m_Info->cancelTaskDelayInterval : 0;
    cancelTaskTime = BoardNow() + delay;
    task->isCanceled = true;
    canceledTaskList.push_back(task);
}

void CoopEventBehaviour::Data::SpeedupCancelTaskByUser(const std::string& /*uid*/) {
    // Only the end of the wait moves; the task keeps its isCanceled mark, and that is what makes
    // currentUserTask drop it once this time is reached.
    cancelTaskTime = BoardNow();
}

void CoopEventBehaviour::Data::BuyNewTask(const std::string& /*uid*/) {
    if (currentUserEventData) {
        ++currentUserEventData->extraTaskCount;
    }
}

void CoopEventBehaviour::Data::OnCompleteTask(const std::shared_ptr<EventTask>& task,
                                              const std::string& uid) {
    // completedTaskList is what keeps a completion from being credited twice, since both the local
    // progress and the server's answer can lead here.
    if (!task || Holds(completedTaskList, task)) {
        return;
    }
    if (const auto entry = EventCoopUsersRanking::GetUserRanking(userRankingList, uid)) {
        ++entry->completedTaskCount;
        entry->points += task->rewardPoints;
    }
    task->completedTime = BoardNow();
    completedTaskList.push_back(task);
    if (!uid.empty() && uid == WWWRequestManager::myUID) {
        GetTotalCoopPoints();
        if (CoopEventDerbyPanelUIBehaviour* race = CoopEventDerbyPanelUIBehaviour::openPanel()) {
            race->UpdatePointsOfMyAnimatedData();
        }
    }
}

void CoopEventBehaviour::Data::OnIncompleteTask(const std::shared_ptr<EventTask>& task,
                                                const std::string& uid) {
    if (!task || Holds(incompletedTaskList, task)) {
        return;
    }
    if (const auto entry = EventCoopUsersRanking::GetUserRanking(userRankingList, uid)) {
        ++entry->incompletedTaskCount;
    }
    // The task must be in the list before SaveIncompletedTask runs, because that writes the whole
    // list from memory.
    incompletedTaskList.push_back(task);
    CheckCurrentTask();
    SaveIncompletedTask();
}

// --- the player's task progress ---

void CoopEventBehaviour::Data::OnGetTaskProgressNew(const engine::JSONNode& result, bool fromLocal) {
    // Progress carries no task id here: it is applied to whatever task is current, and dropped
    // when there is none.
    const std::shared_ptr<EventTask> task = currentUserTask();
    if (!task || !result.IsObject()) {
        return;
    }
    const std::string name = result["sname"].Value();
    for (EventSubTask& goal : task->subtaskList) {
        if (result.HasKey("sname") && name == goal.attachedTo) {
            goal.UpdateProgressParams(result, false);
        }
        // A goal with a suffix also reads a second set of keys: with the suffix "_b" it looks at
        // "sname_b" and takes the result when that value equals its attachedTo.
        if (!goal.paramSuffix.empty() && result.HasKey("sname" + goal.paramSuffix) &&
            result["sname" + goal.paramSuffix].Value() == goal.attachedTo) {
            goal.UpdateProgressParams(result, false);
        }
        // Keeps reported progress from passing the goal: 12 of 10 is held as 10.
        goal.progress = std::min(goal.progress, goal.count);
    }
    if (JSONUtilities::GetBoolFromJson(result, "completed", false)) {
        // Set here too, because OnCompleteTask returns before its own time mark when the task is
        // already in completedTaskList.
        task->completedTime = BoardNow();
        if (task->HasUser()) {
            OnCompleteTask(task, task->user->uid);
        }
        if (!fromLocal) {
            task->CheckCompleteTaskMessage();
        }
    } else if (!fromLocal) {
        task->CheckComplete();
    }
    CheckCurrentTask();
}

// --- the stored incomplete tasks ---

void CoopEventBehaviour::Data::SaveIncompletedTask() const {
    if (!KeepsIncompletedTasks()) {
        return;
    }
    engine::JSONNode stored = engine::JSONNode::Object();
    // The event and co-op ids are stored with the tasks so that LoadIncompletedTasks can refuse a
    // list from another event or co-op.
    stored.Add("eid", engine::JSONNode(id));
    stored.Add("coop_id", engine::JSONNode(tasksForCoopId));
    engine::JSONNode ids = engine::JSONNode::Array();
    for (const std::shared_ptr<EventTask>& task : incompletedTaskList) {
        if (task) {
            ids.Add(engine::JSONNode(task->id));
        }
    }
    stored.Add("tasks", ids);
    // One setting holds one list, so each save replaces the one before, even if that belonged to
    // another event.
    engine::StoredSettings::SetString(KEY_REGATTA_INCOMPLETED_TASK, stored.ToString());
    engine::StoredSettings::Save();
}

void CoopEventBehaviour::Data::LoadIncompletedTasks(const std::string& newCoopId) {
    if (!KeepsIncompletedTasks() || !engine::StoredSettings::HasKey(KEY_REGATTA_INCOMPLETED_TASK)) {
        return;
    }
    const engine::JSONNode stored =
        engine::JSONNode::Parse(engine::StoredSettings::GetString(KEY_REGATTA_INCOMPLETED_TASK));
    if (!stored.IsObject()) {
        return;
    }
    // The co-op whose board is loaded comes first; the caller's id only fills in while no board
    // has set one.
    const std::string coopId = tasksForCoopId.empty() ? newCoopId : tasksForCoopId;
    // Empty ids are refused outright, since an empty stored value would otherwise count as a
    // match.
    if (id.empty() || stored["eid"].Value() != id || !stored.HasKey("tasks") || coopId.empty() ||
        stored["coop_id"].Value() != coopId) {
        return;
    }
    std::set<std::string> ids;
    const engine::JSONNode tasks = stored["tasks"];
    for (std::size_t i = 0; tasks.IsArray() && i < tasks.Count(); ++i) {
        ids.insert(tasks[i].Value());
    }
    // Only tasks on the board now can be restored, so taskList has to be filled first; stored ids
    // it lacks are skipped. The member's incomplete count is not raised again, unlike in
    // OnIncompleteTask.
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (task && ids.count(task->id) > 0 && !Holds(incompletedTaskList, task)) {
            incompletedTaskList.push_back(task);
        }
    }
}
