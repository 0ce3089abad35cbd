#pragma once

#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"

class CompetitionData;

// The chest milestones that the balloon seller's task event and the postman
// contest keep apart from the model's own milestone list, and the model's
// milestone rules applied to them. Both events read and ask them alike.
class CompetitionChestMilestoneList {
public:
    using List = std::vector<std::shared_ptr<CompetitionChestMilestoneData>>;

    // From config "milestone_points" (an object of milestone number to the
    // step's points) and "milestone_prizes" (the same keys to prize pools),
    // in milestone order with running totals from 0; the player's section,
    // when present, marks the collected ones and gives the server's prizes.
    static List Build(const engine::JSONNode& jsonNodeEventConfig, const engine::JSONNode& jsonNodeProfileEvent,
                      CompetitionData& owner);
    static void ApplyProfile(const List& list, const engine::JSONNode& jsonNodeProfileEvent, CompetitionData& owner);

    // The first not collected; the last when all are; null for none.
    static std::shared_ptr<CompetitionChestMilestoneData> Current(const List& list);
    // Milestones reached by `points` whose chest is still closed.
    static int ReachedNotCollected(const List& list, int points);
    // The model's rule: false below the unlock level or before the start;
    // while the record is active, true until the end or while a reached chest
    // is closed; afterwards only while a reached chest is closed.
    static bool IsActiveAndMilestoneNotCollected(const List& list, const CompetitionData& data, int playerLevel,
                                                 double now);
    static bool IsParticipated(const List& list, int points);
    static bool IsParticipatedMinimal(const List& list, int points);
    static bool IsFirstMilestoneCollected(const List& list);
};
