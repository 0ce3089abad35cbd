#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// The player's own side of one event, as his profile tells it: his
// participation, his task counters, the milestone slots he collected and
// the bookkeeping of the daily task reset. One per event id, kept across
// rebuilds of the event record.
class CoopEventBehaviour::CurrentUserEventData {
public:
    // A record with `taskCount` tasks left: the league allowance for the
    // record's own event, 0 for an event only a profile named.
    explicit CurrentUserEventData(int taskCount) : leftTaskCount(taskCount) {}

    // Applies a "profile"."coop" node; a missing key leaves its field.
    void UpdateFromProfile(const engine::JSONNode& jsonNode, bool force);

    std::string participateEventId;          // "eid"
    std::string participateEventIdPrevious;  // "last_eid"
    int cancelTaskTime = 0;                  // Unix seconds
    // Milestone number from 1 → the slot collected, from 0.
    std::map<int, int> collectedMilestoneSlotsDict;
    bool isCollectedEventReward = false;
    // Tasks he may still take, in the event or in today's period.
    int leftTaskCount = 0;
    int extraTaskCount = 0;
    // The event's times, taken from the record while still unknown here.
    double startTime = 0;
    double endTime = 0;
    // The start of the current daily task period.
    double resetDailyTasksLastTime = 0;
    double resetDailyTasksRequestSendTime = 0;
    double resetDailyTasksResponseGetTime = 0;
    double resetDailyTasksWaitTime = 0;
    // The event the task counters belong to ("task_eid").
    std::string startTaskEid;
};

// One weekly event, from an event reply: its times and state by the clock,
// the co-op's task board, the race group, milestones and ranking rewards.
class CoopEventBehaviour::Data {
public:
    // Spelled as the record's own state by older callers.
    using State = EventState;

    Data() = default;
    // The current event (isPrevious false: "event_date", "group",
    // "milestones" and the task sections at the root) or the previous one
    // (true: under "previous_event").
    Data(const engine::JSONNode& jsonNode, bool isPrevious);

    // --- reading an answer ---
    // An event id as a number; none for an id that is no number.
    static std::optional<int> EventNumber(const std::string& eid);

    // Id, number and times of an event node, and what follows from them.
    void UpdateDate(const engine::JSONNode& jsonNodeEventData);
    // All else but dates, profile and board: the race, milestones, rewards,
    // the configuration's amendments and the player's own entry.
    void UpdateMainParams(const std::string& eid, const engine::JSONNode& jsonNodeEvent,
                          const engine::JSONNode& jsonNodeGroup, const engine::JSONNode& jsonNodeMilestones);
    // The answer of a task action: profile, "event" and "group_data".
    void UpdateFromResponse(const engine::JSONNode& jsonNode);

    // --- state and participation ---
    // By the clock; None without configuration, unlock level, membership
    // or an unlocked co-op house.
    EventState state() const;
    // The state, after the pier took its look for it.
    EventState CurrentEventState() const;
    bool IsParticipate(bool ignoreId = false) const;
    bool IsParticipated() const;
    void OnLeaveParticipate();
    void CheckEventByCoopState();
    // The greeting of a new event, once per event id; the pier asks after
    // each load and when the farm is rebuilt.
    static void TryStartTutorial(bool isUpdateBottomIcons);
    static void TryStartTutorialDelayed();
    // The tasks a member may take now, by the co-op's league.
    int GetAvailableTaskCount() const;

    // --- the task board ---
    // The player's task limits: the league's allowance, with the bought
    // extra tasks, and what is left of it.
    int GetMaxTaskCountForCurrentUser() const;
    int GetLeftTaskCountForCurrentUser() const;
    // Never below 0.
    void UpdateLeftTaskCount(int change);
    int GetCompletedTaskCountByUser(const std::string& uid) const;
    // The player's running task, or null.
    std::shared_ptr<EventTask> currentUserTask() const;
    std::shared_ptr<EventTask> GetTaskById(const std::string& taskId) const;

    // Reads the board of an answer; a new co-op id empties it first.
    void UpdateTasks(const engine::JSONNode& jsonNode, const std::string& newCoopId, bool force);
    // Completed tasks the server lists as not completed leave the list.
    void CheckCompletedTasks(const engine::JSONNode& jsonNodeTasks);
    void OnGetCoopEventTasks(const engine::JSONNode& answer, bool force);
    void UpdateFromProfile(const engine::JSONNode& coop, bool force);

    // The model side of the player's own actions, once the server agreed.
    void CancelTaskByUser(const std::shared_ptr<EventTask>& task, const std::string& uid);
    void SpeedupCancelTaskByUser(const std::string& uid);
    void BuyNewTask(const std::string& uid);
    // Records a completion once and credits its points to the member.
    void OnCompleteTask(const std::shared_ptr<EventTask>& task, const std::string& uid);
    // The player's task ran out unfinished: counted once, and stored.
    void OnIncompleteTask(const std::shared_ptr<EventTask>& task, const std::string& uid);
    // A task result of an answer, or of a locally answered request.
    void OnGetTaskProgressNew(const engine::JSONNode& result, bool fromLocal);

    // Guards task updates by their server timestamp: an older one is
    // refused, and the first refusal asks for fresh task data.
    bool CheckTimestamp(int ts);
    // Fresh board data after a refused update; returns at once.
    void TryUpdateCoopData();
    // Fresh board data; returns at once.
    void UpdateTasks();

    // A member's task line from the co-op chat: he took, cancelled,
    // sped up, removed or completed a board task at `ts`.
    void OnTakeTask(const std::string& uid, const std::string& taskId, int ts);
    void OnCancelTask(const std::string& taskId, const std::string& uid, int ts);
    void OnSpeedupTask(const std::string& taskId, const std::string& uid, int ts);
    void OnRemoveTask(const std::string& taskId, const std::string& uid, int ts);
    void OnCompleteTask(const std::string& uid, const std::string& taskId, int ts);

    // The player's incomplete tasks of this event and co-op, kept across
    // restarts when the game setting asks for it.
    void SaveIncompletedTask() const;
    void LoadIncompletedTasks(const std::string& newCoopId);

    // The open event window and its board follow the model.
    void CheckCurrentTask() const;
    bool IsCoopEventWindowActive() const;
    void UpdateTaskListPanel() const;
    void UpdateTaskListPanelAndSelectedTask(const std::shared_ptr<EventTask>& task, bool dontScrollToEndOnReset) const;
    void UpdateTaskListPanelAndRaceTab() const;

    // --- the race group ---
    void UpdateGroupData(const engine::JSONNode& node);
    void UpdateGroupMembersData(const engine::JSONNode& node);
    void UpdateDiffPoints();
    int GetTotalCoopPoints();
    int GetTotalCoopPointsIgnoreAnimatedTaskPoints() const;
    // The participants the milestones are counted for.
    int GetParticipantCount() const;
    // Live race messages (the race's own file).
    void OnGetSocketMessage(const SocketMessage& socketMessage);
    void OnGetDeferredSocketMessage(const SocketMessage& socketMessage);

    // --- milestones and rewards ---
    const std::vector<std::shared_ptr<EventMilestone>>& GetMilestoneList() const;
    int GetReachedMilestonesCount();
    int GetAvailableMilestoneRewardCount();
    bool CanEventRankingRewardForCoop();
    std::optional<std::vector<MainManager::Item>> GetEventRankingRewardForCoop(int coopId);
    bool isEventRewardCollected() const;
    void OnEventRewardCollected();
    // The league's rewards, one item list per place; empty when unknown.
    std::vector<std::vector<MainManager::Item>> GetCurrentEventRewardList(int coopId);
    void UpdateCoopLeagueAfterFinish();

    // Refreshes the open event window.
    static void OnUpdateData();
    // The co-op window's own-co-op panel shows who is online among members
    // whose participation a record may just have changed.
    static void RefreshOwnCoopPanel();

    // The player's event data by event id.
    static std::map<std::string, std::shared_ptr<CurrentUserEventData>>& currentUserEventDataDictionary();
    // The player's entry for an event id, made with `taskCount` tasks left
    // when there is none yet.
    static std::shared_ptr<CurrentUserEventData> UserEventDataFor(const std::string& eid, int taskCount);

    // The race group is known; setting it anew lets the open window
    // re-evaluate its race and milestone tab buttons.
    bool isGroupInited() const { return m_IsGroupInited; }
    void isGroupInited(bool value);

    // The player could sail when the answer was read: a snapshot.
    bool active = false;
    bool isInited = false;
    std::string id;
    int number = 0;
    double startTime = 0;
    double endTime = 0;
    std::string introText;
    std::string localizedTimeText;
    // Seconds the event stays shown after its end.
    int regattaTimeout = 86400;
    double hideEventTime = 0;
    bool isTasksInited = false;
    bool m_IsGroupInited = false;
    std::string idGroup;
    std::string eidGroup;
    int participantCountGroup = 0;
    int leagueIndexGroup = 0;
    std::string participateEventId;
    std::string participateEventIdPrevious;
    int removedTaskCount = 0;
    // The co-op the task list belongs to.
    std::string tasksForCoopId;
    std::vector<std::shared_ptr<EventTask>> taskList;
    // Until then a cancelled own task keeps counting as the player's.
    int cancelTaskTime = 0;
    std::vector<std::shared_ptr<EventTask>> completedTaskList;
    std::vector<std::shared_ptr<EventTask>> canceledTaskList;
    std::vector<std::shared_ptr<EventTask>> incompletedTaskList;
    std::vector<std::shared_ptr<EventCoopUsersRanking>> userRankingList;
    std::vector<std::shared_ptr<EventCoopRanking>> eventRankingList;
    std::map<int, std::shared_ptr<EventCoopRanking>> raceCoopRankingDict;
    std::vector<std::shared_ptr<EventMilestone>> milestoneList;
    std::map<int, std::vector<std::shared_ptr<EventMilestone>>> milestoneByParticipantDict;
    std::map<int, std::shared_ptr<EventReward>> rewardDictionary;
    std::shared_ptr<CurrentUserEventData> currentUserEventData;
    // The player's co-op's race points beyond what its members' points add up to.
    int pointsDiff = 0;

private:
    // The points of completed tasks the race tab has still to show, as a
    // negative difference while the race runs; afterwards they count as shown.
    int PendingTaskPointsDifference() const;
    // The points a place needs to earn a reward: the first milestone's, or 1.
    int RankingRewardThreshold() const;

    struct Shared {
        std::map<std::string, std::shared_ptr<CurrentUserEventData>> currentUserEventDataDictionary;
    };
    static Shared shared;

public:
    static void ResetStaticParams() { shared = Shared{}; }
};
