/*
 * Converts the task event between JSON and the local copy and passes deliveries down to its tasks.
 * A delivery goes from the event to each task and from there to each item asked for, where the
 * names are compared. ToJSON uses the same keys the constructor reads, so a written event can be
 * read back.
 */
#include "src/net/local/LocalBalloonSellerTaskEvent.h"

#include "src/services/JSONUtilities.h"

LocalBalloonSellerTaskEvent::LocalBalloonSellerTaskEvent(const engine::JSONNode& json)
    : progress(JSONUtilities::GetIntFromJson(json, "progress", 0)),
      collectedCompetition(JSONUtilities::GetIntFromJson(json, "competition_collected", 0)),
      collectedMilestoneCount(JSONUtilities::GetIntFromJson(json["milestone"], "collected", 0)),
      taskStartTime(JSONUtilities::GetIntFromJson(json, "tasks_ts", 0)) {
    for (const auto& [unused, task] : json["tasks"].Children()) {
        taskList.emplace_back(task);
    }
}

void LocalBalloonSellerTaskEvent::ChangeTaskProgress(const std::string& sname, int count) {
    // The count is not shared out: a delivery of 3 adds 3 in every task that asks for the item.
    // The event's own points stay as they are.
    for (LocalBalloonSellerTaskEventTaskData& task : taskList) {
        task.ChangeTaskProgress(sname, count);
    }
}

engine::JSONNode LocalBalloonSellerTaskEvent::ToJSON() const {
    engine::JSONNode json = engine::JSONNode::Object();
    json.Add("progress", progress);
    json.Add("competition_collected", collectedCompetition);
    engine::JSONNode milestone = engine::JSONNode::Object();
    milestone.Add("collected", collectedMilestoneCount);
    json.Add("milestone", milestone);
    json.Add("tasks_ts", taskStartTime);
    engine::JSONNode tasks = engine::JSONNode::Array();
    for (const LocalBalloonSellerTaskEventTaskData& task : taskList) {
        tasks.Add(task.ToJSON());
    }
    json.Add("tasks", tasks);
    return json;
}
