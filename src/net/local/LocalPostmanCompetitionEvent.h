#pragma once

#include "engine/data/JSONNode.h"

// The postman's competition as the local copy keeps it ("archi"): points reached, the final
// reward mark and the milestone rewards collected.
struct LocalPostmanCompetitionEvent {
    LocalPostmanCompetitionEvent() = default;
    // Note the order: points, then milestones, then the competition mark.
    LocalPostmanCompetitionEvent(int points, int collectedMilestone, int _collectedCompetition)
        : progress(points), collectedCompetition(_collectedCompetition), collectedMilestoneCount(collectedMilestone) {}
    // Reads a "archi" section: "progress", "competition_collected", "milestone"."collected"; absent keys read as 0.
    static LocalPostmanCompetitionEvent FromJSON(const engine::JSONNode& json);

    void ChangePoints(int value) { progress += value; }
    void ChangeMilestoneCount(int value) { collectedMilestoneCount += value; }
    void ChangeCompetitionCount(int value) { collectedCompetition += value; }
    // {"progress", "competition_collected", "milestone": {"collected"}}
    engine::JSONNode ToJSON() const;

    int progress = 0;
    int collectedCompetition = 0;
    int collectedMilestoneCount = 0;
};
