// The event record's race group, the co-op's points, its milestones and
// its ranking reward.
#include <algorithm>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/services/JSONUtilities.h"

namespace {

// Gives 0 when the player has no co-op. The point, milestone and league methods below treat an id
// under 1 as nothing to compute.
int JoinedCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && membership->HasCoop() ? membership->coopId : 0;
}

// A race group's own field: at its top, or under "group_data" as older
// answers write it.
engine::JSONNode GroupField(const engine::JSONNode& node, std::string_view key) {
    // The place is chosen for each key separately, so an answer may carry some fields at the top
    // and others under "group_data".
    return node.HasKey(key) ? node[key] : node["group_data"][key];
}

}  // namespace

// Replaces the race's identity and standings. The rankings are parsed first, since the points
// steps look up the co-op's entry in them. GetTotalCoopPoints is called for what it stores in that
// entry, and its result is dropped. The flag is set last because raising it refreshes the window's
// tabs, which should find the group complete.
void CoopEventBehaviour::Data::UpdateGroupData(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    idGroup = GroupField(node, "gid").Value();
    eidGroup = GroupField(node, "eid").Value();
    participantCountGroup = std::max(0, JSONUtilities::IntReading(GroupField(node, "count"), 0));
    leagueIndexGroup = std::max(0, JSONUtilities::IntReading(GroupField(node, "league"), 0));
    EventCoopRanking::ParserArray(node, eventRankingList, raceCoopRankingDict);
    UpdateDiffPoints();
    GetTotalCoopPoints();
    EventCoopRanking::SortCoopRankingList(eventRankingList);
    isGroupInited(true);
}

// Refreshes the standings of the race already known, leaving its id, league and participant count
// alone. It needs an earlier UpdateGroupData, which sets the flag and the id compared here.
void CoopEventBehaviour::Data::UpdateGroupMembersData(const engine::JSONNode& node) {
    // Points of another race group are not this race's.
    if (!m_IsGroupInited || !node.IsObject() || GroupField(node, "gid").Value() != idGroup) {
        return;
    }
    EventCoopRanking::ParserArray(node, eventRankingList, raceCoopRankingDict);
    UpdateDiffPoints();
    GetTotalCoopPoints();
    EventCoopRanking::SortCoopRankingList(eventRankingList);
}

void CoopEventBehaviour::Data::UpdateDiffPoints() {
    const int coopId = JoinedCoopId();
    if (coopId < 1) {
        pointsDiff = 0;
        return;
    }
    const auto entry = EventCoopRanking::GetCoopRanking(eventRankingList, raceCoopRankingDict, coopId);
    int members = 0;
    for (const auto& user : userRankingList) {
        members += user ? user->points : 0;
    }
    // The part of the co-op's cached points that its listed members don't account for. With 500
    // cached and members at 200 and 250, the difference is 50.
    pointsDiff = entry->cachedPoints - members;
}

// Returns 0 or a negative number to add to the co-op's points: two unshown tasks worth 100 and 120
// give -220. Although const, it changes the tasks when the race is not active, marking them as
// shown so that they are never held back later.
int CoopEventBehaviour::Data::PendingTaskPointsDifference() const {
    // While the race runs, completed tasks whose points the race tab has not
    // shown yet are held back; once it is over there is nothing to show.
    const bool running = state() == EventState::Active;
    int difference = 0;
    for (const auto& task : completedTaskList) {
        if (!task || task->isAnimatedAddPoints) {
            continue;
        }
        if (running) {
            difference -= task->rewardPoints;
        } else {
            task->isAnimatedAddPoints = true;
        }
    }
    return difference;
}

// Returns the full points but stores the reduced figure in the ranking entry. With 1000 points and
// 220 held back it returns 1000 and stores 780. The stored figure never falls below 0.
int CoopEventBehaviour::Data::GetTotalCoopPoints() {
    const int coopId = JoinedCoopId();
    if (coopId < 1) {
        return 0;
    }
    const auto entry = EventCoopRanking::GetCoopRanking(eventRankingList, raceCoopRankingDict, coopId);
    entry->regattaPointsIgnoreAnimatedTaskPoints = std::max(0, entry->regattaPoints + PendingTaskPointsDifference());
    return entry->regattaPoints;
}

int CoopEventBehaviour::Data::GetTotalCoopPointsIgnoreAnimatedTaskPoints() const {
    const int coopId = JoinedCoopId();
    const auto found = raceCoopRankingDict.find(coopId);
    // Computed before the checks on purpose of order: the call may mark tasks as shown, and that
    // happens even when this method then returns 0.
    const int difference = PendingTaskPointsDifference();
    if (coopId < 1 || found == raceCoopRankingDict.end() || !found->second) {
        return 0;
    }
    found->second->regattaPointsIgnoreAnimatedTaskPoints = std::max(0, found->second->regattaPoints + difference);
    return found->second->regattaPointsIgnoreAnimatedTaskPoints;
}

// Once the race group is known its count is used, even if it is 0. Before that, the co-op's own
// count for this event stands in.
int CoopEventBehaviour::Data::GetParticipantCount() const {
    if (m_IsGroupInited) {
        return participantCountGroup;
    }
    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership && membership->HasCoop() ? membership->m_CurrentCoop : nullptr;
    return coop ? coop->GetParticipantCount(id) : 0;
}

const std::vector<std::shared_ptr<CoopEventBehaviour::EventMilestone>>& CoopEventBehaviour::Data::GetMilestoneList()
    const {
    // The ladder is matched by the exact participant count, with no nearest match. The result
    // refers to the record's own storage, so don't hold on to it across an update.
    const auto found = milestoneByParticipantDict.find(GetParticipantCount());
    return found != milestoneByParticipantDict.end() ? found->second : milestoneList;
}

int CoopEventBehaviour::Data::GetReachedMilestonesCount() {
    const int total = GetTotalCoopPoints();
    const auto& list = GetMilestoneList();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [total](const auto& milestone) {
        // Reaching the exact figure counts: with milestones at 100, 300 and 600, a total of 300
        // gives 2. The total includes points still held back from display.
        return milestone && milestone->needPoints <= total;
    }));
}

int CoopEventBehaviour::Data::GetAvailableMilestoneRewardCount() {
    if (!IsParticipated() || JoinedCoopId() < 1) {
        return 0;
    }
    const int total = GetTotalCoopPoints();
    int available = 0;
    for (const auto& milestone : GetMilestoneList()) {
        if (!milestone || milestone->needPoints > total) {
            continue;
        }
        const bool collected =
            currentUserEventData && currentUserEventData->collectedMilestoneSlotsDict.count(milestone->index + 1) > 0;
        if (!collected) {
            available += milestone->availableRewardCount;
        }
    }
    return available;
}

int CoopEventBehaviour::Data::RankingRewardThreshold() const {
    const auto& milestones = GetMilestoneList();
    // Without a usable first milestone the threshold is 1, so a co-op with no points earns no
    // ranking reward.
    return !milestones.empty() && milestones.front() ? milestones.front()->needPoints : 1;
}

std::optional<std::vector<MainManager::Item>> CoopEventBehaviour::Data::GetEventRankingRewardForCoop(int coopId) {
    if (!m_IsGroupInited || !CoopHouseBehaviour::CoopLeague::GetByIndex(leagueIndexGroup)) {
        return std::nullopt;
    }
    const auto reward = rewardDictionary.find(leagueIndexGroup);
    if (reward == rewardDictionary.end() || !reward->second) {
        return std::nullopt;
    }
    const auto entry = EventCoopRanking::GetCoopRanking(eventRankingList, raceCoopRankingDict, coopId);
    const auto& places = reward->second->eventRewardList;
    // Positions count from 1, so first place reads element 0 of the list. A position of 0 or one
    // beyond the rewarded places gives no reward, and neither does a score below the first
    // milestone.
    if (entry->regattaPosition < 1 || entry->regattaPosition > static_cast<int>(places.size()) ||
        entry->regattaPoints < RankingRewardThreshold()) {
        return std::nullopt;
    }
    return places[static_cast<std::size_t>(entry->regattaPosition - 1)];
}

// Gives the league's whole reward table, whatever the co-op's position or points.
// GetEventRankingRewardForCoop picks the single place that was earned.
std::vector<std::vector<MainManager::Item>> CoopEventBehaviour::Data::GetCurrentEventRewardList(int coopId) {
    if (coopId < 1 || !CoopHouseBehaviour::CoopData::GetCoopData(coopId) || !m_IsGroupInited) {
        return {};
    }
    const auto reward = rewardDictionary.find(leagueIndexGroup);
    return reward != rewardDictionary.end() && reward->second ? reward->second->eventRewardList
                                                              : std::vector<std::vector<MainManager::Item>>{};
}

bool CoopEventBehaviour::Data::CanEventRankingRewardForCoop() {
    const auto items = GetEventRankingRewardForCoop(JoinedCoopId());
    return items && !items->empty();
}

bool CoopEventBehaviour::Data::isEventRewardCollected() const {
    // With no player entry the reward counts as collected.
    return !currentUserEventData || currentUserEventData->isCollectedEventReward;
}

void CoopEventBehaviour::Data::OnEventRewardCollected() {
    if (currentUserEventData) {
        // The mark is kept in the shared entry, and a later profile can't undo it, because reading
        // a profile only ever raises this flag.
        currentUserEventData->isCollectedEventReward = true;
    }
}

void CoopEventBehaviour::Data::UpdateCoopLeagueAfterFinish() {
    // A record received after its event's end already carries the league
    // the server settled.
    if (state() != EventState::Rewarding || endTime < CoopEventBehaviour::getDataTime) {
        return;
    }
    using League = CoopHouseBehaviour::CoopLeague;
    const int coopId = JoinedCoopId();
    const League::Ptr raced = m_IsGroupInited ? League::GetByIndex(leagueIndexGroup) : nullptr;
    if (coopId < 1 || !raced) {
        return;
    }
    const CoopHouseBehaviour::CoopDataPtr coop = CoopHouseBehaviour::CoopData::GetCoopData(coopId);
    if (!coop) {
        return;
    }
    // A rewarded place moves to the next smaller index, a drop to the next larger. At either end
    // there is no neighbour and the co-op stays in the league it raced in. Both start from the
    // race's league, not the co-op's present one, so calling this again doesn't move it a second
    // step.
    const League::Ptr up = League::GetByIndex(raced->index - 1);
    const League::Ptr down = League::GetByIndex(raced->index + 1);
    const auto entry = EventCoopRanking::GetCoopRanking(eventRankingList, raceCoopRankingDict, coopId);
    const int position = entry->regattaPosition;
    const int racers = static_cast<int>(eventRankingList.size());
    // Too few points drop the co-op whatever its position, before any reward is considered.
    if (entry->regattaPoints < RankingRewardThreshold()) {
        coop->league = down ? down : raced;
        return;
    }
    const auto reward = rewardDictionary.find(leagueIndexGroup);
    if (reward != rewardDictionary.end() && reward->second && position >= 1 &&
        position <= static_cast<int>(reward->second->eventRewardList.size())) {
        coop->league = up ? up : raced;
    }
    // The last four places drop, never one of the first six.
    if (position >= 7 && position > racers - 4) {
        coop->league = down ? down : raced;
    }
}
