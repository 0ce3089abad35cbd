#pragma once

#include "engine/data/JSONNode.h"

// The balloon seller's competition as the local copy keeps it ("marius"): points reached, the final
// reward mark and the milestone rewards collected.
struct LocalBalloonSellerCompetitionEvent {
    LocalBalloonSellerCompetitionEvent() = default;
    // Note the order: points, then milestones, then the competition mark.
    LocalBalloonSellerCompetitionEvent(int points, int collectedMilestone, int _collectedCompetition)
        : progress(points), collectedCompetition(_collectedCompetition), collectedMilestoneCount(collectedMilestone) {}
    // Reads a "marius" section: "progress", "competition_collected", "milestone"."collected"; absent keys read as 0.
    static LocalBalloonSellerCompetitionEvent FromJSON(const engine::JSONNode& json);

    void ChangePoints(int value) { progress += value; }
    void ChangeMilestoneCount(int value) { collectedMilestoneCount += value; }
    void ChangeCompetitionCount(int value) { collectedCompetition += value; }
    // {"progress", "competition_collected", "milestone": {"collected"}}
    engine::JSONNode ToJSON() const;

    int progress = 0;
    int collectedCompetition = 0;
    int collectedMilestoneCount = 0;
};
