#include "src/events/competitions/BalloonSellerEventTaskPack.h"

#include "src/events/competitions/BalloonSellerBehaviour.h"

BalloonSellerEventTaskPack::BalloonSellerEventTaskPack(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void BalloonSellerEventTaskPack::UpdateParams(const engine::JSONNode& jsonNode) {
    const engine::JSONNode tasks = jsonNode[PARAM_TASK_LIST];
    if (tasks.IsArray()) {
        // Tasks keep their place: a shorter list leaves the rest as they were.
        const std::size_t count = tasks.Count();
        for (std::size_t i = 0; i < count; ++i) {
            if (i < taskList.size()) {
                taskList[i].UpdateParams(tasks[i]);
            } else {
                taskList.emplace_back(tasks[i]);
            }
        }
    }
    if (jsonNode.HasKey(PARAM_TASK_TIME)) {
        startTime = jsonNode[PARAM_TASK_TIME].AsInt();
    }
    endTime = startTime + BalloonSellerBehaviour::info.taskRefreshTime;
}

void BalloonSellerEventTaskPack::UpdateProgressParams(const engine::JSONNode& /*jsonNode*/) {}

bool BalloonSellerEventTaskPack::IsAllTasksCompleted() const {
    for (const BalloonSellerEventTask& task : taskList) {
        if (!task.isRewarded) {
            return false;
        }
    }
    return true;
}
