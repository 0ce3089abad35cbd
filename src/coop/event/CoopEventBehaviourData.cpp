// One weekly event record: built from an event reply, its state by the
// clock, participation, the player's running task and the timestamp guard
// of task updates from answers and co-op command lines.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/data/StoredSettings.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/CaptainsClubManager.h"
#include "src/services/JSONUtilities.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

CoopEventBehaviour::Data::Shared CoopEventBehaviour::Data::shared;

namespace {

int MyCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && membership->HasCoop() ? membership->coopId : 0;
}

bool IsEventWindowOpen() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->coopEventUI && ui->coopEventUI->isActive();
}

// Fresh task data from the server, through the request facade's one refresh.
void ReloadTasks() { WWWManager::Singleton().PreloadCoopEventData(nullptr, false, false); }

}  // namespace

std::map<std::string, std::shared_ptr<CoopEventBehaviour::CurrentUserEventData>>&
CoopEventBehaviour::Data::currentUserEventDataDictionary() {
    return shared.currentUserEventDataDictionary;
}

CoopEventBehaviour::Data::Data(const engine::JSONNode& jsonNode, bool isPrevious) {
    const engine::JSONNode previous = jsonNode["previous_event"];
    const engine::JSONNode dates = isPrevious ? previous["event"] : jsonNode["event_date"];
    const engine::JSONNode group = isPrevious ? previous["group"] : jsonNode["group"];
    const engine::JSONNode rewards = isPrevious ? previous["event"]["milestones"] : jsonNode["milestones"];
    const engine::JSONNode tasks = isPrevious ? previous["coop_event"] : jsonNode;
    const engine::JSONNode conf = jsonNode["conf"];

    const engine::JSONNode settings = conf["settings"];
    if (const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info) {
        config->UpdateFromRegatta(settings);
    } else {
        // The configuration comes later and takes them then.
        CoopEventBehaviour::jsonNodeInfoSettings = settings;
        CoopEventBehaviour::isJsonNodeInfoSettings = true;
    }
    EventMilestone::ParserArrayMain(rewards, conf, milestoneByParticipantDict);
    if (!milestoneByParticipantDict.empty()) {
        milestoneList = milestoneByParticipantDict.rbegin()->second;
    }
    EventReward::InitParams(conf["rewards"], rewardDictionary);

    if (dates.IsObject() && dates.HasKey("eid")) {
        id = dates["eid"].Value();
        number = JSONUtilities::GetIntFromJson(dates, "n", JSONUtilities::GetIntFromJson(dates, "eid", 0));
        startTime = JSONUtilities::GetDoubleFromJson(dates, "start_ts", 0);
        endTime = JSONUtilities::GetDoubleFromJson(dates, "end_ts", 0);
        const int timeout = JSONUtilities::GetIntFromJson(jsonNode, "regatta_timeout", 86400);
        const int shown = CoopEventBehaviour::m_Info ? CoopEventBehaviour::m_Info->showEventAfterFinish : 0;
        hideEventTime = endTime + (timeout < 1 ? shown : timeout);
    }
    isInited = !id.empty();
    if (isInited) {
        std::shared_ptr<CurrentUserEventData>& mine = currentUserEventDataDictionary()[id];
        if (!mine) {
            mine = std::make_shared<CurrentUserEventData>();
        }
        currentUserEventData = mine;
        participateEventId = mine->participateEventId;
    }
    if (CoopEventBehaviour::m_Info) {
        localizedTimeText = CoopEventBehaviour::m_Info->GetlocalizedString(startTime);
    }
    // The previous event carries its own player keys.
    const engine::JSONNode own = isPrevious && previous["profile"]["coop"].IsObject() ? previous["profile"]["coop"]
                                                                                      : jsonNode["profile"]["coop"];
    UpdateFromProfile(own, false);
    UpdateTasks(tasks, MyCoopId(), false);
    UpdateGroupData(group);
}

// --- state and participation ---

CoopEventBehaviour::EventState CoopEventBehaviour::Data::state() const {
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    if (!config || !config->unlock || ProfileManager::level() < config->unlock->lvl || !CoopHouseBehaviour::data ||
        !CoopHouseBehaviour::m_IsUnlocked()) {
        return EventState::None;
    }
    const double now = TimeManager::currentTime();
    if (startTime - config->eventAnnouncementTime < now && now < startTime) {
        return EventState::Announcing;
    }
    if (startTime <= now && now < endTime) {
        return EventState::Active;
    }
    if (endTime <= now && now < hideEventTime) {
        return EventState::Rewarding;
    }
    return EventState::None;
}

CoopEventBehaviour::EventState CoopEventBehaviour::Data::CurrentEventState() const {
    const EventState now = state();
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->CheckState(now);
    }
    return now;
}

bool CoopEventBehaviour::Data::IsParticipated() const {
    return !id.empty() && participateEventId == id;
}

bool CoopEventBehaviour::Data::IsParticipate(bool /*ignoreId*/) const {
    if (IsParticipated()) {
        return true;
    }
    const auto& membership = CoopHouseBehaviour::data;
    const auto me = membership ? membership->CurrentCoopUser() : nullptr;
    if (!me || startTime <= me->joinCoopTime) {
        return false;
    }
    return std::any_of(userRankingList.begin(), userRankingList.end(), [&me](const auto& entry) {
        return entry && entry->user == me && entry->isFromEvent;
    });
}

void CoopEventBehaviour::Data::OnLeaveParticipate() {
    participateEventId.clear();
    if (currentUserEventData) {
        currentUserEventData->participateEventId.clear();
    }
    CheckEventByCoopState();
}

void CoopEventBehaviour::Data::CheckEventByCoopState() {
    // Another co-op's board and members are not the player's any more.
    if (tasksCoopId != MyCoopId()) {
        taskList.clear();
        completedTaskList.clear();
        userRankingList.clear();
        isTasksInited = false;
        tasksCoopId = MyCoopId();
    }
    CheckCurrentTask();
}

void CoopEventBehaviour::Data::TryStartTutorial(bool isUpdateBottomIcons) {
    static_cast<void>(isUpdateBottomIcons);
    NotInClient::Reached("CoopEventBehaviour::Data::TryStartTutorial");
}

int CoopEventBehaviour::Data::GetAvailableTaskCount() const {
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    if (!config) {
        return 0;
    }
    int league = leagueIndexGroup;
    if (league < 1) {
        const auto& membership = CoopHouseBehaviour::data;
        const auto coop = membership && membership->HasCoop() ? membership->m_CurrentCoop : nullptr;
        league = coop && coop->league ? coop->league->index : 0;
    }
    return config->GetAvailableTaskCount(league);
}

// --- tasks ---

std::shared_ptr<CoopEventBehaviour::EventTask> CoopEventBehaviour::Data::currentUserTask() const {
    if (!IsParticipate()) {
        return nullptr;
    }
    const double now = TimeManager::currentTime();
    std::shared_ptr<EventTask> latest;
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (!task || !task->IsMyTask() || task->removedTime != 0 || task->startTime < 1 || task->subtaskList.empty()) {
            continue;
        }
        if (task->isCanceled) {
            // A cancelled task stays the player's while his cancel penalty runs.
            const double penaltyEnd = currentUserEventData ? currentUserEventData->penaltyTime : 0;
            if (!(now < penaltyEnd)) {
                continue;
            }
        }
        if (task->completedTime > 0 && task->isAnimatedAddPoints) {
            continue;
        }
        if (!latest || task->startTime >= latest->startTime) {
            latest = task;
        }
    }
    return latest;
}

std::shared_ptr<CoopEventBehaviour::EventTask> CoopEventBehaviour::Data::GetTaskById(const std::string& taskId) const {
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (task && task->id == taskId) {
            return task;
        }
    }
    return nullptr;
}

void CoopEventBehaviour::Data::CheckCurrentTask() const {
    const UIManager* ui = UIManager::Singleton();
    CoopEventTaskIconUIBehaviour* icon = ui != nullptr && ui->hudUI ? ui->hudUI->coopEventTaskIconUI.Get() : nullptr;
    if (icon == nullptr) {
        return;
    }
    icon->Set(currentUserTask());
}

bool CoopEventBehaviour::Data::CheckTimestamp(int ts) {
    if (ts <= 0) {
        return true;
    }
    if (ts < CoopEventBehaviour::lastUpdateTimestamp) {
        if (!CoopEventBehaviour::lastUpdateCorrection) {
            CoopEventBehaviour::lastUpdateCorrection = true;
            WWWManager::Singleton().PreloadCoopEventData([] { CoopEventBehaviour::lastUpdateCorrection = false; },
                                                         false, false);
        }
        return false;
    }
    CoopEventBehaviour::lastUpdateTimestamp = ts;
    return true;
}

void CoopEventBehaviour::Data::OnGetCoopEventTasks(const engine::JSONNode& answer, bool force) {
    if (!answer.IsObject()) {
        return;
    }
    UpdateFromProfile(answer["profile"]["coop"], force);
    UpdateTasks(answer, MyCoopId(), force);
    if (answer["group"].IsObject()) {
        if (m_IsGroupInited) {
            UpdateGroupMembersData(answer["group"]);
        } else {
            UpdateGroupData(answer["group"]);
        }
    }
    if (force) {
        CaptainsClubManager::UpdateDataFromProfile(answer);
        CoopEventBehaviour::isWaitCompleteTaskData = false;
        CoopEventBehaviour::waitCompleteTaskId.clear();
        CoopEventBehaviour::waitTaskDataRequestCount = 0;
        CoopEventBehaviour::waitTaskId.clear();
    }
    CheckCurrentTask();
    OnUpdateData();
}

void CoopEventBehaviour::Data::UpdateTasks(const engine::JSONNode& jsonNode, int newCoopId, bool force) {
    if (!jsonNode.IsObject()) {
        return;
    }
    if (jsonNode.HasKey("removed_task_count")) {
        removedTaskCount = std::max(0, JSONUtilities::GetIntFromJson(jsonNode, "removed_task_count", 0));
    }
    if (tasksCoopId != newCoopId) {
        taskList.clear();
        completedTaskList.clear();
        userRankingList.clear();
        tasksCoopId = newCoopId;
    }
    EventTask::ParserArray(jsonNode["tasks"], taskList, force);
    EventCoopUsersRanking::ParserArray(jsonNode["user_ranking"], userRankingList);
    isTasksInited = isTasksInited || !taskList.empty();
    CountIncompletedTasks();
    if (m_IsGroupInited) {
        UpdateDiffPoints();
    }
}

void CoopEventBehaviour::Data::UpdateFromProfile(const engine::JSONNode& coop, bool /*force*/) {
    if (!coop.IsObject() || id.empty()) {
        return;
    }
    std::shared_ptr<CurrentUserEventData>& mine = currentUserEventDataDictionary()[id];
    if (!mine) {
        mine = std::make_shared<CurrentUserEventData>();
    }
    currentUserEventData = mine;
    if (coop.HasKey("eid")) {
        // The event he sails in: this one, none, or another (the current
        // event's profile read for the previous record), which says nothing
        // about this one.
        const std::string sails = coop["regatta"].Value() == "0" ? std::string() : coop["eid"].Value();
        if (sails.empty() || sails == id) {
            mine->participateEventId = sails;
        }
        if (participateEventId != mine->participateEventId) {
            participateEventId = mine->participateEventId;
            OnUpdateData();
        }
    }
    if (coop.HasKey("regatta_penalty_ts")) {
        mine->penaltyTime = JSONUtilities::GetDoubleFromJson(coop, "regatta_penalty_ts", 0);
    }
    mine->takenTaskCount = std::max(0, JSONUtilities::GetIntFromJson(coop, "regatta_tasks", mine->takenTaskCount));
    mine->extraTaskCount =
        std::max(0, JSONUtilities::GetIntFromJson(coop, "regatta_extra_tasks", mine->extraTaskCount));
    if (coop["milestones"].IsObject()) {
        // Within one event a slot once taken stays taken: an answer written
        // before a collect was carried out (read after its own answer) must
        // not give the milestone back to pick again.
        for (const auto& [key, slot] : coop["milestones"].Children()) {
            const int milestone = JSONUtilities::IntReading(engine::JSONNode(key), 0);
            if (milestone >= 1) {
                mine->collectedMilestoneSlotsDict[milestone] = JSONUtilities::IntReading(slot, 0);
            }
        }
    }
    if (coop.HasKey("regatta_reward")) {
        mine->isEventRewardCollected = JSONUtilities::GetBoolFromJson(coop, "regatta_reward", false);
    }
    mine->resetDailyTasksResponseGetTime = TimeManager::currentTime();
    const double reset = JSONUtilities::GetDoubleFromJson(coop, "regatta_daily_reset_ts", 0);
    const double period = CoopEventBehaviour::m_Info ? CoopEventBehaviour::m_Info->dailyTaskPeriod : 86400.0;
    if (reset > 0 && period >= 1 && reset >= startTime) {
        // The start of the daily period the server's last reset lies in.
        mine->resetDailyTasksLastTime = startTime + std::floor((reset - startTime) / period) * period;
    } else if (reset > 0) {
        mine->resetDailyTasksLastTime = reset;
    }
}

void CoopEventBehaviour::Data::OnGetTaskProgressNew(const engine::JSONNode& result, bool fromLocal) {
    const std::shared_ptr<EventTask> task = currentUserTask();
    if (!task || !result.IsObject()) {
        return;
    }
    const std::string plain = result.HasKey("sname") ? result["sname"].Value() : std::string();
    for (EventSubTask& goal : task->subtaskList) {
        const std::string key = "sname" + goal.paramSuffix;
        const bool matches = (!plain.empty() && plain == goal.attachedTo) ||
                             (result.HasKey(key) && result[key].Value() == goal.attachedTo);
        if (matches && !goal.attachedTo.empty()) {
            goal.UpdateProgressParams(result, false, fromLocal);
        }
        goal.progress = std::min(goal.progress, goal.count);
    }
    if (JSONUtilities::GetBoolFromJson(result, "completed", false)) {
        if (task->completedTime < 1) {
            task->completedTime = static_cast<int>(TimeManager::currentTime());
        }
        OnCompleteTask(task, task->GetRequestParamsOwner());
        if (!fromLocal) {
            task->CheckCompleteTaskMessage();
        }
    } else if (!fromLocal) {
        task->CheckComplete();
    }
    CheckCurrentTask();
}

// --- command lines ---

void CoopEventBehaviour::Data::OnTakeTask(const std::string& uid, const std::string& taskId, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (!task || (task->HasUser() && task->user->uid != uid)) {
        ReloadTasks();
        return;
    }
    if (task->HasUser() || !CheckTimestamp(ts - task->timeToComplete)) {
        return;
    }
    const int now = static_cast<int>(TimeManager::currentTime());
    task->user = CoopHouseBehaviour::User::GetUser(uid);
    task->isCanceled = false;
    task->startTime = now;
    task->endTime = now + task->timeToComplete;
    CheckCurrentTask();
    OnUpdateData();
}

void CoopEventBehaviour::Data::OnCancelTask(const std::string& taskId, const std::string& uid, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (!task) {
        if (IsEventWindowOpen()) {
            ReloadTasks();
        }
        return;
    }
    const bool mine = uid == WWWRequestManager::myUID;
    if (task->isCanceled || (!mine && (task->IsRemoved() || !CheckTimestamp(ts)))) {
        return;
    }
    task->isCanceled = true;
    if (mine && currentUserEventData && CoopEventBehaviour::m_Info) {
        currentUserEventData->penaltyTime =
            TimeManager::currentTime() + CoopEventBehaviour::m_Info->cancelTaskDelayInterval;
    }
    if (const auto entry = EventCoopUsersRanking::GetUserRanking(userRankingList, uid)) {
        ++entry->canceledTaskCount;
    }
    CheckCurrentTask();
    OnUpdateData();
}

void CoopEventBehaviour::Data::OnSpeedupTask(const std::string& taskId, const std::string& uid, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (!task) {
        if (IsEventWindowOpen()) {
            ReloadTasks();
        }
        return;
    }
    if (task->HasUser() || (uid != WWWRequestManager::myUID && !CheckTimestamp(ts))) {
        return;
    }
    task->SpeedupTime();
    OnUpdateData();
}

void CoopEventBehaviour::Data::OnRemoveTask(const std::string& taskId, const std::string& uid, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (!task) {
        if (IsEventWindowOpen()) {
            ReloadTasks();
        }
        return;
    }
    if (task->IsRemoved() || (uid != WWWRequestManager::myUID && !CheckTimestamp(ts))) {
        return;
    }
    task->removedTime = std::max(2, ts);
    ++removedTaskCount;
    CheckCurrentTask();
    OnUpdateData();
}

void CoopEventBehaviour::Data::OnCompleteTask(const std::string& uid, const std::string& taskId, int ts) {
    const std::shared_ptr<EventTask> task = GetTaskById(taskId);
    if (!task) {
        if (IsEventWindowOpen()) {
            WWWManager::Singleton().PreloadCoopEventData(nullptr, true, false);
        }
        return;
    }
    if (task->IsMyTask() || task->completedTime > 0 || !CheckTimestamp(ts)) {
        return;
    }
    task->completedTime = static_cast<int>(TimeManager::currentTime());
    task->isAnimatedAddPoints = true;
    OnCompleteTask(task, uid);
    if (CoopEventDerbyPanelUIBehaviour* race = CoopEventDerbyPanelUIBehaviour::openPanel();
        race != nullptr && race->gameObject().activeInHierarchy()) {
        race->CheckAnimate();
    }
    OnUpdateData();
}

void CoopEventBehaviour::Data::OnCompleteTask(const std::shared_ptr<EventTask>& task, const std::string& uid) {
    if (!task || std::find(completedTaskList.begin(), completedTaskList.end(), task) != completedTaskList.end()) {
        return;
    }
    completedTaskList.push_back(task);
    if (const auto entry = EventCoopUsersRanking::GetUserRanking(userRankingList, uid)) {
        ++entry->completedTaskCount;
        entry->points += task->rewardPoints;
    }
    if (!uid.empty() && uid == WWWRequestManager::myUID) {
        UpdateDiffPoints();
        GetTotalCoopPoints();
        if (CoopEventDerbyPanelUIBehaviour* race = CoopEventDerbyPanelUIBehaviour::openPanel()) {
            race->UpdatePointsOfMyAnimatedData();
        }
    }
}

// --- the stored incomplete tasks ---

void CoopEventBehaviour::Data::SaveIncompletedTasks(const std::vector<std::string>& taskIds) const {
    if (currentUserEventData) {
        currentUserEventData->countedIncompletedCoopId = tasksCoopId;
        currentUserEventData->countedIncompletedTaskIds = taskIds;
    }
    if (id.empty() || !MainManager::settings || !MainManager::settings->save_regatta_incompleted_tasks) {
        return;
    }
    engine::JSONNode stored = engine::JSONNode::Object();
    stored.Add("eid", engine::JSONNode(id));
    stored.Add("coop_id", engine::JSONNode(tasksCoopId));
    engine::JSONNode ids = engine::JSONNode::Array();
    for (const std::string& taskId : taskIds) {
        ids.Add(engine::JSONNode(taskId));
    }
    stored.Add("tasks", ids);
    engine::StoredSettings::SetString(KEY_REGATTA_INCOMPLETED_TASK, stored.ToString());
}

std::vector<std::string> CoopEventBehaviour::Data::LoadIncompletedTasks() const {
    std::vector<std::string> taskIds;
    if (currentUserEventData && currentUserEventData->countedIncompletedCoopId == tasksCoopId) {
        taskIds = currentUserEventData->countedIncompletedTaskIds;
    }
    if (id.empty() || !engine::StoredSettings::HasKey(KEY_REGATTA_INCOMPLETED_TASK)) {
        return taskIds;
    }
    const engine::JSONNode stored =
        engine::JSONNode::Parse(engine::StoredSettings::GetString(KEY_REGATTA_INCOMPLETED_TASK));
    if (!stored.IsObject() || stored["eid"].Value() != id ||
        JSONUtilities::GetIntFromJson(stored, "coop_id", 0) != tasksCoopId) {
        return taskIds;
    }
    const engine::JSONNode ids = stored["tasks"];
    for (std::size_t i = 0; ids.IsArray() && i < ids.Count(); ++i) {
        if (std::find(taskIds.begin(), taskIds.end(), ids[i].Value()) == taskIds.end()) {
            taskIds.push_back(ids[i].Value());
        }
    }
    return taskIds;
}

void CoopEventBehaviour::Data::CountIncompletedTasks() {
    // The player's own tasks whose time ran out unfinished count once each,
    // also across restarts of the client.
    const double now = TimeManager::currentTime();
    std::vector<std::string> counted = LoadIncompletedTasks();
    bool changed = false;
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (!task || !task->IsMyTask() || task->isUnlimitedTime || task->isCanceled || task->IsRemoved() ||
            task->completedTime > 0 || task->endTime < 1 || !(task->endTime <= now) ||
            std::find(counted.begin(), counted.end(), task->id) != counted.end()) {
            continue;
        }
        counted.push_back(task->id);
        changed = true;
        if (const auto entry = EventCoopUsersRanking::GetUserRanking(userRankingList, WWWRequestManager::myUID)) {
            ++entry->incompletedTaskCount;
        }
    }
    if (changed) {
        SaveIncompletedTasks(counted);
    }
}
