#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

// The co-op event building and its race (co-op event). The event, its tasks
// and rankings come with the co-op event subsystem; today the race updates
// that arrive over the socket are checked and recorded.
class CoopEventBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static bool isDataInited();
    static void InitByStaticParams();
    static void CheckNextEvent();
    // The pier on the farm shows the player's part in the event anew.
    static void ResetMapObjectState();

    // The race: one co-op's standing and one pushed race message.
    class EventCoopRanking;
    class SocketMessage;

    // The event's configuration.
    class Info {
    public:
        // How long a decline is remembered, in seconds.
        float regattaRefuseSaveInterval = 0.0f;
        bool useGroupInTasksRequest = false;  // "group_in_request_tasks"
        // How long a locally answered task step waits for the server's
        // confirmation, in seconds ("response_complete_task_wait_time").
        float responseCompleteTaskWaitTime = 30.0f;
        // The level and features the event waits for; none when it waits for nothing.
        std::optional<UnlockUIBehaviour::Info> unlock;
    };

    // One item a board task asks for.
    class EventSubTask {
    public:
        EventSubTask() = default;
        // A subtask of an item name alone, as the board lists them.
        EventSubTask(std::string _attachedTo) : attachedTo(std::move(_attachedTo)) {}

        std::string attachedTo;  // the item's name, or a counter ("boardorder_complete", ...)
        int count = 0;           // the goal
        int progress = 0;        // as the server counted it, at most count
        int progressFromLocal = 0;  // the highest progress a local answer reported
        // Empty for a task of one item, else "_1", "_2", "_3" by position:
        // appended to the item's keys in a progress answer.
        std::string paramSuffix;
    };

    // A board task.
    class EventTask {
    public:
        std::string id;
        int rewardPoints = 0;
        int completedTime = 0;  // 0 while not completed
        bool isAnimatedAddPoints = false;
        std::vector<EventSubTask> subtaskList;
        // The member holding the task; null while nobody does.
        std::shared_ptr<CoopHouseBehaviour::User> user;
        bool isUnlimitedTime = false;
        int endTime = 0;  // Unix seconds

        // The progress a request makes on this task, in the server's
        // "coop_events" shape, or none when it touches none of its items;
        // sets the marks the event waits for the server's answer by.
        std::optional<engine::JSONNode> GenerateResponseForLocalServer(
            const std::map<std::string, std::string>& requestParams, const std::map<std::string, int>& changedItems);
        // The holder's player id, or empty text when nobody holds the task.
        std::string GetRequestParamsOwner() const;
        // The subtasks' item names joined with ",", empty text without subtasks.
        std::string GetRequestParamsSubtasks() const;
    };

    // The current event's data.
    class Data {
    public:
        enum class State { None, Announcing, Active, Rewarding };
        State state = State::None;
        // The player's own active task, or null.
        std::shared_ptr<EventTask> currentUserTask;
        // The board's tasks.
        std::vector<std::shared_ptr<EventTask>> tasks;
        // Whose progress the server has not confirmed yet; none when no task waits.
        std::optional<std::string> waitTaskId;
        // The race group's entries in race order, and by co-op id.
        std::vector<std::shared_ptr<EventCoopRanking>> eventRankingList;
        std::map<int, std::shared_ptr<EventCoopRanking>> raceCoopRankingDict;
        // A live race message: a departure leaves the standings, points go
        // to the race panel; a held one applies only a departure.
        void OnGetSocketMessage(const SocketMessage& socketMessage);
        void OnGetDeferredSocketMessage(const SocketMessage& socketMessage);

        // The board task of that id, or null.
        std::shared_ptr<EventTask> GetTaskById(const std::string& id) const;

        void OnGetCoopEventTasks(const engine::JSONNode& answer, bool force);
        bool CheckTimestamp(int ts);
        void UpdateGroupMembersData(const engine::JSONNode& node);

        // A member's task line from the co-op chat: he took, cancelled,
        // sped up, removed or completed a board task at `ts`.
        void OnTakeTask(const std::string& uid, const std::string& taskId, int ts);
        void OnCancelTask(const std::string& taskId, const std::string& uid, int ts);
        void OnSpeedupTask(const std::string& taskId, const std::string& uid, int ts);
        void OnRemoveTask(const std::string& taskId, const std::string& uid, int ts);
        void OnCompleteTask(const std::string& uid, const std::string& taskId, int ts);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Data> data;
        std::shared_ptr<Info> m_Info;
        int waitTaskDataRequestCount = 0;
        std::string waitTaskId;
        bool isWaitCompleteTaskData = false;
        std::string waitCompleteTaskId;
        engine::RoutineHandle WaitTaskCoroutine;
        engine::RoutineHandle WaitCompleteTaskCoroutine;
    };
    static State state;
    static void StopWaits();

public:
    // Null until the event is loaded.
    static inline std::shared_ptr<Data>& data = state.data;
    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info>& m_Info = state.m_Info;
    // Task answers being awaited.
    static inline int& waitTaskDataRequestCount = state.waitTaskDataRequestCount;
    // The task whose locally reported progress awaits the server's answer.
    static inline std::string& waitTaskId = state.waitTaskId;
    // A locally completed task awaits the server's confirmation.
    static inline bool& isWaitCompleteTaskData = state.isWaitCompleteTaskData;
    static inline std::string& waitCompleteTaskId = state.waitCompleteTaskId;

    // The running waits for the server's task and completed-task answers.
    static inline engine::RoutineHandle& WaitTaskCoroutine = state.WaitTaskCoroutine;
    static inline engine::RoutineHandle& WaitCompleteTaskCoroutine = state.WaitCompleteTaskCoroutine;

    // (Re)start the waits for the server's task and completed-task answers:
    // the running one stops, so the wait counts from the last local step.
    static void StartWaitTaskResponse();
    static void StartWaitCompletedTaskResponse();
    // Each waits up to the configured seconds, by frame time and by the
    // server clock, while its subject is awaited, then runs its check.
    static engine::Routine WaitTaskResponse();
    static engine::Routine WaitCompletedTaskResponse();
    // The checks a wait ends with; true when they raised the error window.
    static bool CheckWaitTask();
    static bool CheckWaitCompletedTask();

    // Set when the application pauses on the farm; the data refresh reads and clears it.
    bool wasOnSleepMode = false;

    // Loads the event data and hands the answer to callback.
    void LoadEventDataWithCallback(std::function<void(const engine::JSONNode&)> callback);

    static void UpdateProfileData(const engine::JSONNode& answer, bool force, bool fromLocal);
    // The task progress a request makes locally, none when it makes none;
    // changedItems: the net storage changes of the request's local answer.
    static std::optional<engine::JSONNode> GenerateRegattaTaskResponse(
        const std::map<std::string, std::string>& pairs, const std::map<std::string, int>& changedItems = {});
    static void OnGetGeneratedRegattaTaskResponse(const engine::JSONNode& response);
    // Compares the server's progress with the local one while a task answer is awaited.
    static void CheckTaskResponse(const engine::JSONNode& answer, const engine::JSONNode& local);

    // A wait left running would check the next client's marks.
    static void ResetStaticParams() {
        StopWaits();
        state = State{};
        ResetRaceScale();
    }
    // The race track's scale belongs to the event it was built for.
    static void ResetRaceScale();

    // The pier's answer to a tap: reloads the event and opens its window.
    void HandleClick();
};

#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventSocketMessage.h"
