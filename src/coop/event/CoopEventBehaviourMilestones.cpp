// Milestones by participant count with their reward slots, and the
// ranking rewards by league.
#include <algorithm>
#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

// Static, so there is a single state for all milestones and not one for each.
CoopEventBehaviour::EventMilestone::State CoopEventBehaviour::EventMilestone::state;

namespace {

// A slot is empty when it is no object, has no text for "sname", or names nothing or "-". SlotItem
// relies on this test having been made first, as it reads the name unchecked.
bool IsEmptySlot(const engine::JSONNode& slot) {
    if (!slot.IsObject() || !slot["sname"].IsString()) {
        return true;
    }
    const std::string name = slot["sname"].Value();
    return name.empty() || name == "-";
}

MainManager::Item SlotItem(const engine::JSONNode& slot) {
    return MainManager::Item(WWWManager::GetNameId_Client(slot["sname"].Value()),
                             std::max(0, JSONUtilities::GetIntFromJson(slot, "count", 0)));
}

// Reward keys count from one: position 0 reads "m1".
std::string RewardKey(std::size_t position) { return "m" + std::to_string(position + 1); }

}  // namespace

CoopEventBehaviour::EventMilestone::EventMilestone(const engine::JSONNode& jsonNode,
                                                   const engine::JSONNode& jsonNodeSettings, int newIndex)
    : index(newIndex) {
    // The league is looked up only here, at construction, so Initialize must have filled the list
    // beforehand. An index beyond the list leaves the milestone without a league from it.
    if (newIndex >= 0 && static_cast<std::size_t>(newIndex) < leagueLevelRequireList.size()) {
        leagueLevelRequire = leagueLevelRequireList[static_cast<std::size_t>(newIndex)];
    }
    UpdateParams(jsonNode, jsonNodeSettings);
}

// Points and rewards are updated independently, and a node that isn't an array leaves its half
// untouched. That lets ParserArrayShuffle change rewards alone by passing an empty node for the
// points.
void CoopEventBehaviour::EventMilestone::UpdateParams(const engine::JSONNode& jsonNode,
                                                      const engine::JSONNode& jsonNodeSettings) {
    if (jsonNodeSettings.IsArray() && index >= 0 && static_cast<std::size_t>(index) < jsonNodeSettings.Count() &&
        !jsonNodeSettings[static_cast<std::size_t>(index)].IsNull()) {
        needPoints = JSONUtilities::IntReading(jsonNodeSettings[static_cast<std::size_t>(index)], 0);
    }
    if (!jsonNode.IsArray()) {
        return;
    }
    // Position in rewardList equals the slot's position, so an empty slot takes an entry without
    // an item rather than being dropped: item, "-", item gives three entries with the middle one
    // blank. Slots beyond the end of a shorter node keep what they had.
    for (std::size_t s = 0; s < jsonNode.Count(); ++s) {
        const engine::JSONNode slot = jsonNode[s];
        if (IsEmptySlot(slot)) {
            if (s < rewardList.size()) {
                rewardList[s].reset();
            } else {
                rewardList.emplace_back();
            }
        } else if (rewardList.size() < s + 1) {
            rewardList.emplace_back(SlotItem(slot));
        } else {
            rewardList[s] = SlotItem(slot);
        }
    }
}

// Builds or refreshes one milestone list per participant count. Points differ by count, while the
// rewards come from the same "m1", "m2" and so on for every count: with "5": [100, 200], the
// second milestone for five participants needs 200 points and gives the rewards of "m2".
void CoopEventBehaviour::EventMilestone::ParserArrayMain(const engine::JSONNode& jsonNode,
                                                         const engine::JSONNode& jsonNodeSettings, Dictionary& dictList) {
    if (!jsonNodeSettings.IsObject() || !jsonNodeSettings["milestones"].IsObject()) {
        return;
    }
    for (const auto& [key, points] : jsonNodeSettings["milestones"].Children()) {
        // The key is text, so it is wrapped in a node to be read like any other number, with 0 as
        // the fallback.
        const int participants = JSONUtilities::IntReading(engine::JSONNode(key), 0);
        List& list = dictList[participants];
        if (!points.IsArray()) {
            continue;
        }
        for (std::size_t k = 0; k < points.Count(); ++k) {
            const engine::JSONNode rewards = jsonNode.IsObject() ? jsonNode[RewardKey(k)] : engine::JSONNode();
            if (k < list.size()) {
                // Existing milestones are changed in place, so whoever holds a pointer to one sees
                // the new values. Lists grow but are never shortened here.
                list[k]->UpdateParams(rewards, points);
            } else {
                list.push_back(std::make_shared<EventMilestone>(rewards, points, static_cast<int>(k)));
            }
        }
    }
}

void CoopEventBehaviour::EventMilestone::ParserArrayShuffle(const engine::JSONNode& jsonNode, Dictionary& dictList) {
    if (!jsonNode.IsObject()) {
        return;
    }
    for (auto& [participants, list] : dictList) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            list[k]->UpdateParams(jsonNode[RewardKey(k)], engine::JSONNode());
        }
    }
}

// Reads how many milestones belong to each league, the last league in leagueList first. With five
// leagues, [2, 1] gives the league at position 4 twice and then the one at position 3 once, so
// milestones 0 and 1 require the former and milestone 2 the latter. Counts beyond the number of
// leagues are ignored, and a negative one adds nothing.
void CoopEventBehaviour::EventMilestone::Initialize(const engine::JSONNode& jsonNode) {
    if (!jsonNode.IsArray()) {
        return;
    }
    const std::vector<CoopHouseBehaviour::CoopLeague::Ptr>& leagues = CoopHouseBehaviour::CoopLeague::leagueList;
    const std::size_t total = leagues.size();
    leagueLevelRequireList.clear();
    for (std::size_t a = 0; a < jsonNode.Count() && a < total; ++a) {
        const int n = std::max(0, JSONUtilities::IntReading(jsonNode[a], 0));
        for (int i = 0; i < n; ++i) {
            leagueLevelRequireList.push_back(leagues[total - 1 - a]);
        }
    }
}

// Fills each league's ranking rewards, one list of items per place. Records already in the
// dictionary are reused, so pointers to them stay good. Without an array the lists of all leagues
// are emptied; with one, leagues it doesn't reach keep theirs.
void CoopEventBehaviour::EventReward::InitParams(const engine::JSONNode& jsonNode, Dictionary& rewardDictionary) {
    const std::vector<CoopHouseBehaviour::CoopLeague::Ptr>& leagues = CoopHouseBehaviour::CoopLeague::leagueList;
    const auto recordOf = [&rewardDictionary](const CoopHouseBehaviour::CoopLeague::Ptr& league) {
        std::shared_ptr<EventReward>& record = rewardDictionary[league ? league->index : 0];
        if (!record) {
            record = std::make_shared<EventReward>();
        }
        return record;
    };
    if (!jsonNode.IsArray()) {
        for (const auto& league : leagues) {
            recordOf(league)->eventRewardList.clear();
        }
        return;
    }
    std::size_t p = 0;
    // Two positions run here: e walks the array, while p names the league and moves on only after
    // an element that is itself an array.
    for (std::size_t e = 0; e < jsonNode.Count() && e < leagues.size() && p < leagues.size(); ++e) {
        const std::shared_ptr<EventReward> record = recordOf(leagues[p]);
        record->eventRewardList.clear();
        const engine::JSONNode places = jsonNode[e];
        if (!places.IsArray()) {
            continue;
        }
        for (std::size_t q = 0; q < places.Count(); ++q) {
            // The place gets its entry before its node is checked, so a place without rewards
            // stays as an empty list and later places keep their rank.
            std::vector<MainManager::Item>& items = record->eventRewardList.emplace_back();
            const engine::JSONNode place = places[q];
            if (!place.IsObject()) {
                continue;
            }
            // A place holds up to three rewards, "name_1" with "count_1" through "name_3" with
            // "count_3"; an unused one is skipped without leaving a gap.
            for (int i = 1; i <= 3; ++i) {
                const std::string nameKey = "name_" + std::to_string(i);
                const std::string name = place.HasKey(nameKey) ? place[nameKey].Value() : std::string();
                if (name.empty() || name == "-") {
                    continue;
                }
                items.emplace_back(WWWManager::GetNameId_Client(name),
                                   std::max(0, JSONUtilities::GetIntFromJson(place, "count_" + std::to_string(i), 0)));
            }
        }
        ++p;
    }
}
