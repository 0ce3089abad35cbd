#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JSONNode.h"

// One goal of a board task: a number of an item, or of completed orders of
// a kind. The shown progress is the best known one: a server report never
// lowers it unless the update is forced.
class CoopEventBehaviour::EventSubTask {
public:
    // The keys' suffixes by suffix index: a single goal has none.
    static inline const std::array<std::string, 4> suffixList{"", "_1", "_2", "_3"};

    EventSubTask() = default;
    // A subtask of an item name alone, as the board lists them.
    EventSubTask(std::string _attachedTo) : attachedTo(std::move(_attachedTo)) {}
    // The goal of that suffix index read from a task record.
    EventSubTask(const engine::JSONNode& jsonNode, int suffixIndex);

    void UpdateSuffix(int suffixIndex);
    void UpdateParams(const engine::JSONNode& jsonNode, bool force);
    // Every reported progress, a local answer's too, is the last report: the
    // answer watchdog looks for a server that reported less than was shown,
    // and an answer without progress ("completed" false alone) is an answer.
    void UpdateProgressParams(const engine::JSONNode& jsonNode, bool force);
    // Builds or updates a task's goals: one for "sname", three for "sname_1".
    static void ParserArray(const engine::JSONNode& jsonNode, std::vector<EventSubTask>& listItems, bool force);

    std::string attachedTo;  // the item's name, or a counter ("boardorder_complete", ...)
    int count = 0;           // the goal
    int progress = 0;        // shown, at most count
    int progressFromRemote = 0;  // as the last report (the server's or a local answer's) had it
    int progressFromLocal = 0;   // the highest progress a local answer reported
    std::string spriteName;
    int requiredLevel = 0;
    std::string attachEvent;
    std::string descriptionText;
    std::string hintText;
    // Empty for a task of one item, else "_1", "_2", "_3" by position:
    // appended to the item's keys in a record or a progress answer.
    std::string paramSuffix;
};

// A board task. The server owns the board; this record follows its
// replies, the task results and the members' command lines.
class CoopEventBehaviour::EventTask : public std::enable_shared_from_this<CoopEventBehaviour::EventTask> {
public:
    using Handler = std::function<void(const engine::JSONNode&, const std::shared_ptr<EventTask>&)>;

    // How long a pending take, cancel or remove blocks a repeat, in seconds.
    static double minWaitTime();
    static void minWaitTime(double seconds);

    EventTask() = default;
    EventTask(const engine::JSONNode& jsonNode, std::string taskId, bool force);

    void UpdateParams(const engine::JSONNode& jsonNode, bool force);
    // Applies a "tasks" object: known tasks update, new ones are appended,
    // tasks it no longer lists count as removed (or, completed, as reported).
    static void ParserArray(const engine::JSONNode& jsonNode, std::vector<std::shared_ptr<EventTask>>& listItems,
                            bool force);

    bool IsMyTask() const;
    bool HasUser() const;
    // Every goal reached: the own task's completion is reported once.
    void CheckComplete();
    // Announces the own completed task to the co-op once.
    void CheckCompleteTaskMessage();
    // A waiting slot becomes free now.
    void SpeedupTime();
    bool IsCompleted() const { return completedTime > 0; }
    bool IsRemoved() const { return removedTime > 1; }
    bool IsAllSubtasksCompleted() const;

    // The requests; a repeat while one of the kind is pending and younger
    // than `minWaitTime` is ignored.
    void TakeTask(Handler action, const std::string& eid, Handler callbackFailure);
    void CancelTask(Handler action, const std::string& eid, Handler callbackFailure);
    void RemoveTask(Handler action, const std::string& eid, Handler callbackFailure);
    void OnTakeTask(const engine::JSONNode& jsonNode);
    void OnCancelTask(const engine::JSONNode& jsonNode);
    void OnRemoveTask(const engine::JSONNode& jsonNode);
    void OnTakeTaskError(const engine::JSONNode& jsonNode);
    void OnCancelTaskError(const engine::JSONNode& jsonNode);
    void OnRemoveTaskError(const engine::JSONNode& jsonNode);
    bool IsWaitResponse() const;
    bool IsWaitRemoveResponse() const;
    bool IsWaitRemoveOrCancelResponse() const;

    // The progress a request makes on this task, in the server's
    // "coop_events" shape, or none when it touches none of its items;
    // sets the marks the event waits for the server's answer by.
    std::optional<engine::JSONNode> GenerateResponseForLocalServer(
        const std::map<std::string, std::string>& requestParams, const std::map<std::string, int>& changedItems);
    // The holder's player id, or empty text when nobody holds the task.
    std::string GetRequestParamsOwner() const;
    // The subtasks' item names joined with ",", empty text without subtasks.
    std::string GetRequestParamsSubtasks() const;
    // The value of a request parameter, none when missing.
    static std::optional<std::string> GetValueFromRequestParams(
        const std::string& paramName, const std::map<std::string, std::string>* dict);

    std::string id;
    int timeToComplete = 0;  // seconds
    int rewardPoints = 0;
    int captainPoints = 0;
    std::vector<EventSubTask> subtaskList;
    int availableToTakeTime = 0;  // Unix seconds
    bool isUnlimitedTime = false;
    // The member holding the task; null while nobody does.
    std::shared_ptr<CoopHouseBehaviour::User> user;
    int startTime = 0;  // Unix seconds, 0 without holder
    int endTime = 0;    // Unix seconds, 0 without holder
    bool isCanceled = false;
    int removedTime = 0;    // above 1: removed
    int completedTime = 0;  // 0 while not completed
    bool completeMessageSent = false;
    bool isAnimatedAddPoints = false;
    bool completedServer = false;

    Handler OnRemoveAction, OnCancelAction, OnTakeAction;
    Handler OnRemoveFailureAction, OnCancelFailureAction, OnTakeFailureAction;
    bool isWaitTakeTaskResponse = false;
    bool isWaitRemoveTaskResponse = false;
    bool isWaitCancelTaskResponse = false;
    double waitTakeTaskResponseStartTime = 0;
    double waitRemoveTaskResponseStartTime = 0;
    double waitCancelTaskResponseStartTime = 0;

private:
    struct State {
        double minWaitTime = 3.0;
    };
    static State state;

public:
    static void ResetStaticParams() { state = State{}; }
};
