#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// The player's own side of one event: his participation, the milestone
// slots he collected and the bookkeeping of the daily task reset.
class CoopEventBehaviour::CurrentUserEventData {
public:
    std::string participateEventId;
    // Milestone number from 1 → the slot collected, from 0.
    std::map<int, int> collectedMilestoneSlotsDict;
    bool isEventRewardCollected = false;
    double resetDailyTasksLastTime = 0;
    double resetDailyTasksRequestSendTime = 0;
    double resetDailyTasksResponseGetTime = 0;
    double resetDailyTasksWaitTime = 0;
    // Tasks taken, in the event or in today's period.
    int takenTaskCount = 0;
    int extraTaskCount = 0;
    // Until then a cancelled task's penalty runs; 0 while none does.
    double penaltyTime = 0;
    // The incomplete tasks already counted, for the co-op they were counted
    // in, whether or not the game setting keeps them stored.
    int countedIncompletedCoopId = 0;
    std::vector<std::string> countedIncompletedTaskIds;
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
    void TryStartTutorial(bool isUpdateBottomIcons);
    // The tasks a member may take now, by the co-op's league.
    int GetAvailableTaskCount() const;

    // --- tasks ---
    // The player's running task, or null.
    std::shared_ptr<EventTask> currentUserTask() const;
    std::shared_ptr<EventTask> GetTaskById(const std::string& id) const;
    void CheckCurrentTask() const;
    // Guards task updates by their server timestamp: an older one is
    // refused, and the first refusal asks for fresh task data.
    bool CheckTimestamp(int ts);
    void OnGetCoopEventTasks(const engine::JSONNode& answer, bool force);
    void UpdateTasks(const engine::JSONNode& jsonNode, int newCoopId, bool force);
    void UpdateFromProfile(const engine::JSONNode& coop, bool force);
    void OnGetTaskProgressNew(const engine::JSONNode& result, bool fromLocal);

    // A member's task line from the co-op chat: he took, cancelled,
    // sped up, removed or completed a board task at `ts`.
    void OnTakeTask(const std::string& uid, const std::string& taskId, int ts);
    void OnCancelTask(const std::string& taskId, const std::string& uid, int ts);
    void OnSpeedupTask(const std::string& taskId, const std::string& uid, int ts);
    void OnRemoveTask(const std::string& taskId, const std::string& uid, int ts);
    void OnCompleteTask(const std::string& uid, const std::string& taskId, int ts);
    // Records a completion once and credits its points to the member.
    void OnCompleteTask(const std::shared_ptr<EventTask>& task, const std::string& uid);

    // The stored list of the player's incomplete tasks of this event and co-op.
    void SaveIncompletedTasks(const std::vector<std::string>& taskIds) const;
    std::vector<std::string> LoadIncompletedTasks() const;
    // The player's tasks whose time ran out unfinished count once each.
    void CountIncompletedTasks();

    // --- the race group ---
    void UpdateGroupData(const engine::JSONNode& node);
    void UpdateGroupMembersData(const engine::JSONNode& node);
    void UpdateDiffPoints();
    int GetTotalCoopPoints();
    int GetTotalCoopPointsIgnoreAnimatedTaskPoints() const;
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
    void UpdateCoopLeagueAfterFinish();

    // Refreshes the open event window.
    static void OnUpdateData();

    // The player's event data by event id.
    static std::map<std::string, std::shared_ptr<CurrentUserEventData>>& currentUserEventDataDictionary();

    std::string id;
    bool isInited = false;
    int number = 0;
    double startTime = 0;
    double endTime = 0;
    double hideEventTime = 0;
    std::string localizedTimeText;
    bool isTasksInited = false;
    bool m_IsGroupInited = false;
    std::string idGroup;
    std::string eidGroup;
    int participantCountGroup = 0;
    int leagueIndexGroup = 0;
    std::string participateEventId;
    int removedTaskCount = 0;
    // The co-op the task list belongs to.
    int tasksCoopId = 0;
    std::vector<std::shared_ptr<EventTask>> taskList;
    std::vector<std::shared_ptr<EventTask>> completedTaskList;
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
    struct Shared {
        std::map<std::string, std::shared_ptr<CurrentUserEventData>> currentUserEventDataDictionary;
    };
    static Shared shared;

public:
    static void ResetStaticParams() { shared = Shared{}; }
};
