#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/coop/team/CoopLeague.h"

// One milestone of the event: the co-op points it needs (by how many
// members take part) and its row of reward slots, of which each member
// collects one. An empty slot is an item left unset.
class CoopEventBehaviour::EventMilestone {
public:
    using Ptr = std::shared_ptr<EventMilestone>;
    using List = std::vector<Ptr>;
    // Participant count → that count's milestones.
    using Dictionary = std::map<int, List>;

    EventMilestone(const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeSettings, int newIndex);

    // Need points from the array's element at `index` (when given), then the slots.
    void UpdateParams(const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeSettings);
    // `jsonNode`: the event's milestone rewards ("m1", "m2", ...);
    // `jsonNodeSettings`: the event's "conf", whose "milestones" hold the
    // need points by participant count.
    static void ParserArrayMain(const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeSettings,
                                Dictionary& dictList);
    // Shuffled reward slots for every list; need points stay.
    static void ParserArrayShuffle(const engine::JSONNode& jsonNode, Dictionary& dictList);
    // The league each milestone position requires, from the co-op
    // configuration's "milestones".
    static void Initialize(const engine::JSONNode& jsonNode);

    int needPoints = 0;
    std::vector<std::optional<MainManager::Item>> rewardList;
    int availableRewardCount = 1;
    CoopHouseBehaviour::CoopLeague::Ptr leagueLevelRequire;
    int index = 0;

private:
    struct State {
        std::vector<CoopHouseBehaviour::CoopLeague::Ptr> leagueLevelRequireList;
    };
    static State state;

public:
    static inline std::vector<CoopHouseBehaviour::CoopLeague::Ptr>& leagueLevelRequireList =
        state.leagueLevelRequireList;
    static void ResetStaticParams() { state = State{}; }
};

// The ranking rewards of one league: entry p − 1 holds the items for place p.
class CoopEventBehaviour::EventReward {
public:
    // League index (1 the top league) → its rewards.
    using Dictionary = std::map<int, std::shared_ptr<EventReward>>;

    EventReward() = default;

    // Applies "conf"."rewards", one element per league of the league list.
    static void InitParams(const engine::JSONNode& jsonNode, Dictionary& rewardDictionary);

    std::vector<std::vector<MainManager::Item>> eventRewardList;
};
