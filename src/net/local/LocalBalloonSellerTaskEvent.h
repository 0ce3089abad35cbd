#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalBalloonSellerTaskEventTaskData.h"

// The balloon seller's task event as the local copy keeps it: its points,
// reward marks and the current task pack ("marius_compete").
class LocalBalloonSellerTaskEvent {
public:
    // All counts 0, no tasks.
    LocalBalloonSellerTaskEvent() = default;
    // Reads a "marius_compete" object; absent keys read as 0.
    explicit LocalBalloonSellerTaskEvent(const engine::JSONNode& json);

    void ChangePoints(int value) { progress += value; }
    void ChangeMilestoneCount(int value) { collectedMilestoneCount += value; }
    void ChangeCompetitionCount(int value) { collectedCompetition += value; }
    // Passes a delivery to every task, in order.
    void ChangeTaskProgress(const std::string& sname, int count);
    // {"progress", "competition_collected", "milestone": {"collected"}, "tasks_ts", "tasks": [...]}
    engine::JSONNode ToJSON() const;

    int progress = 0;
    int collectedCompetition = 0;
    int collectedMilestoneCount = 0;
    // The start of the current task pack, Unix seconds ("tasks_ts").
    int taskStartTime = 0;
    std::vector<LocalBalloonSellerTaskEventTaskData> taskList;
};
