#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"

// The model's milestone rules over a list of milestones: the model's own list
// and the chest lists that the balloon seller's task event and the postman
// contest keep apart from it are asked alike. `Data` is the owning model.
class CompetitionMilestoneList {
public:
    template <typename Milestone, typename Data>
    static void ApplyProfile(const std::vector<std::shared_ptr<Milestone>>& list,
                             const engine::JSONNode& jsonNodeProfileEvent, Data& owner) {
        for (const auto& milestone : list) {
            milestone->UpdateDataFromProfile(jsonNodeProfileEvent, owner);
        }
    }

    // Milestones reached by `points` whose prize is still closed.
    template <typename Milestone>
    static int ReachedNotCollected(const std::vector<std::shared_ptr<Milestone>>& list, int points) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [points](const auto& milestone) {
            return !milestone->isMilestoneRewardCollected && milestone->totalMaxPoints <= points;
        }));
    }

    // False below the unlock level or before the start; while the record is
    // active, true until the end or while a reached prize is closed;
    // afterwards only while a reached prize is closed.
    template <typename Milestone, typename Data>
    static bool IsActiveAndMilestoneNotCollected(const std::vector<std::shared_ptr<Milestone>>& list,
                                                 const Data& data, int playerLevel, double now) {
        const int reached = ReachedNotCollected(list, data.GetPointsCountFromProfile());
        if (playerLevel < data.unlockLevel || data.startTime > now) {
            return false;
        }
        if (data.active) {
            return now < data.endTime || reached > 0;
        }
        return reached > 0;
    }

    template <typename Milestone>
    static bool IsParticipated(const std::vector<std::shared_ptr<Milestone>>& list, int points) {
        return !list.empty() && points >= list.front()->needPoints;
    }

    template <typename Milestone>
    static bool IsParticipatedMinimal(const std::vector<std::shared_ptr<Milestone>>& list, int points) {
        return !list.empty() && points > 0;
    }

    template <typename Milestone>
    static bool IsFirstMilestoneCollected(const std::vector<std::shared_ptr<Milestone>>& list) {
        return !list.empty() && list.front()->isMilestoneRewardCollected;
    }
};
