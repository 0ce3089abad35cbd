#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalBalloonSellerTaskEventSubTaskData.h"

// One task of the balloon seller's task pack.
class LocalBalloonSellerTaskEventTaskData {
public:
    LocalBalloonSellerTaskEventTaskData() = default;
    // {"items": [...], "completed"}, with the task's "id" and "points" when the server sends them.
    explicit LocalBalloonSellerTaskEventTaskData(const engine::JSONNode& json);

    // Passes a delivery to every item of the task.
    void ChangeTaskProgress(const std::string& sname, int count);
    engine::JSONNode ToJSON() const;

    std::vector<LocalBalloonSellerTaskEventSubTaskData> subtaskList;
    // Above 0 once the task's reward was taken.
    int completed = 0;
    // The task's id and points as the server sent them; written back
    // unchanged, since the event's reader takes them from local answers too.
    engine::JSONNode id;
    engine::JSONNode points;
};
