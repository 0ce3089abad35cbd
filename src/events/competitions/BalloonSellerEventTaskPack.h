#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/BalloonSellerEventTask.h"

// The balloon seller's current pack of tasks and how long it lasts.
class BalloonSellerEventTaskPack {
public:
    static constexpr const char* PARAM_TASK_LIST = "tasks";
    static constexpr const char* PARAM_TASK_TIME = "tasks_ts";

    explicit BalloonSellerEventTaskPack(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode);
    // Progress comes with UpdateParams; kept for the window's calls.
    void UpdateProgressParams(const engine::JSONNode& jsonNode);
    // Every task claimed; true for an empty pack.
    bool IsAllTasksCompleted() const;

    std::vector<BalloonSellerEventTask> taskList;
    // Unix seconds: when the server issued the pack, and when it ends.
    int startTime = 0;
    int endTime = 0;
};
