/*
 * Builds the chest milestones of an event and answers questions about them, keeping no state of
 * its own. Build reads, sorts and totals them and then applies the player's section; the other
 * functions take that list and rely on its order. Collected marks live in the shared milestones,
 * so a change made through one holder is seen by every other.
 */
#include "src/events/competitions/CompetitionChestMilestoneList.h"

#include <algorithm>

#include "src/events/competitions/CompetitionData.h"

using List = CompetitionChestMilestoneList::List;

List CompetitionChestMilestoneList::Build(const engine::JSONNode& jsonNodeEventConfig,
                                          const engine::JSONNode& jsonNodeProfileEvent, CompetitionData& owner) {
    List list;
    const engine::JSONNode points = jsonNodeEventConfig["milestone_points"];
    const engine::JSONNode prizes = jsonNodeEventConfig["milestone_prizes"];
    // Keys of an array would all read as milestone 1: only an object names milestones.
    if (points.IsObject()) {
        for (const auto& [key, value] : points.Children()) {
            // A milestone without a prize pool still enters the list, with a null node as its
            // pool, so the points of the later ones stay right.
            const engine::JSONNode pool = prizes.IsObject() && prizes.HasKey(key) ? prizes[key] : engine::JSONNode();
            list.push_back(std::make_shared<CompetitionChestMilestoneData>(value, pool, key));
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return CompetitionMilestoneData::Sort(*a, *b) < 0;
    });
    // The totals build on one another, so this has to follow the sort; summing in the order of the
    // keys could give a milestone the wrong range.
    int total = 0;
    for (const auto& milestone : list) {
        milestone->SetTotalPoints(total, total);
    }
    if (!jsonNodeProfileEvent.IsNull()) {
        ApplyProfile(list, jsonNodeProfileEvent, owner);
    }
    return list;
}

void CompetitionChestMilestoneList::ApplyProfile(const List& list, const engine::JSONNode& jsonNodeProfileEvent,
                                                 CompetitionData& owner) {
    for (const auto& milestone : list) {
        milestone->UpdateDataFromProfile(jsonNodeProfileEvent, owner);
    }
}

std::shared_ptr<CompetitionChestMilestoneData> CompetitionChestMilestoneList::Current(const List& list) {
    for (const auto& milestone : list) {
        if (!milestone->isMilestoneRewardCollected) {
            return milestone;
        }
    }
    return list.empty() ? nullptr : list.back();
}

int CompetitionChestMilestoneList::ReachedNotCollected(const List& list, int points) {
    // With totals of 10, 30 and 60, the first collected and 35 points, the result is 1: only the
    // second is both reached and closed.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [points](const auto& milestone) {
        return !milestone->isMilestoneRewardCollected && milestone->totalMaxPoints <= points;
    }));
}

bool CompetitionChestMilestoneList::IsActiveAndMilestoneNotCollected(const List& list, const CompetitionData& data,
                                                                      int playerLevel, double now) {
    const int reached = ReachedNotCollected(list, data.GetPointsCountFromProfile());
    if (playerLevel < data.unlockLevel || data.startTime > now) {
        return false;
    }
    // An active record differs only before the end, when it counts even with no chest reached. A
    // player with 0 points gets true then, and false if the record is inactive.
    if (data.active) {
        return now < data.endTime || reached > 0;
    }
    return reached > 0;
}

bool CompetitionChestMilestoneList::IsParticipated(const List& list, int points) {
    // The front is the lowest milestone only because Build sorted the list.
    return !list.empty() && points >= list.front()->needPoints;
}

bool CompetitionChestMilestoneList::IsParticipatedMinimal(const List& list, int points) {
    return !list.empty() && points > 0;
}

bool CompetitionChestMilestoneList::IsFirstMilestoneCollected(const List& list) {
    return !list.empty() && list.front()->isMilestoneRewardCollected;
}
