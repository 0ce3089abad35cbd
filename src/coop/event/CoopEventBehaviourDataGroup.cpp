// The event record's race group, the co-op's points, its milestones and
// its ranking reward.
#include <algorithm>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/services/JSONUtilities.h"

namespace {

int MyCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && membership->HasCoop() ? membership->coopId : 0;
}

}  // namespace

void CoopEventBehaviour::Data::UpdateGroupData(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    const engine::JSONNode about = node["group_data"];
    idGroup = about["gid"].Value();
    eidGroup = about["eid"].Value();
    participantCountGroup = std::max(0, JSONUtilities::GetIntFromJson(about, "count", participantCountGroup));
    leagueIndexGroup = std::max(0, JSONUtilities::GetIntFromJson(about, "league", leagueIndexGroup));
    EventCoopRanking::ParserArray(node, eventRankingList, raceCoopRankingDict);
    UpdateDiffPoints();
    GetTotalCoopPoints();
    EventCoopRanking::SortCoopRankingList(eventRankingList);
    m_IsGroupInited = true;
}

void CoopEventBehaviour::Data::UpdateGroupMembersData(const engine::JSONNode& node) {
    if (!m_IsGroupInited || !node.IsObject() || node["group_data"]["gid"].Value() != idGroup) {
        return;
    }
    EventCoopRanking::ParserArray(node, eventRankingList, raceCoopRankingDict);
    UpdateDiffPoints();
    GetTotalCoopPoints();
    EventCoopRanking::SortCoopRankingList(eventRankingList);
}

void CoopEventBehaviour::Data::UpdateDiffPoints() {
    const int coopId = MyCoopId();
    if (coopId < 1) {
        pointsDiff = 0;
        return;
    }
    const auto entry = EventCoopRanking::GetCoopRanking(eventRankingList, raceCoopRankingDict, coopId);
    int members = 0;
    for (const auto& user : userRankingList) {
        members += user ? user->points : 0;
    }
    pointsDiff = entry->cachedPoints - members;
}

int CoopEventBehaviour::Data::GetTotalCoopPoints() {
    const int coopId = MyCoopId();
    if (coopId < 1) {
        return 0;
    }
    const auto entry = EventCoopRanking::GetCoopRanking(eventRankingList, raceCoopRankingDict, coopId);
    if (state() == EventState::Active) {
        entry->regattaPointsIgnoreAnimatedTaskPoints = GetTotalCoopPointsIgnoreAnimatedTaskPoints();
    } else {
        for (const auto& task : taskList) {
            if (task && task->completedTime > 0) {
                task->isAnimatedAddPoints = true;
            }
        }
    }
    return entry->regattaPoints;
}

int CoopEventBehaviour::Data::GetTotalCoopPointsIgnoreAnimatedTaskPoints() const {
    const int coopId = MyCoopId();
    const auto found = raceCoopRankingDict.find(coopId);
    if (coopId < 1 || found == raceCoopRankingDict.end() || !found->second) {
        return 0;
    }
    int points = found->second->regattaPoints;
    if (state() == EventState::Active) {
        for (const auto& task : taskList) {
            if (task && task->completedTime > 0 && !task->isAnimatedAddPoints) {
                points -= task->rewardPoints;
            }
        }
    }
    return std::max(0, points);
}

const std::vector<std::shared_ptr<CoopEventBehaviour::EventMilestone>>& CoopEventBehaviour::Data::GetMilestoneList()
    const {
    int participants = participantCountGroup;
    if (!m_IsGroupInited) {
        const auto& membership = CoopHouseBehaviour::data;
        const auto coop = membership && membership->HasCoop() ? membership->m_CurrentCoop : nullptr;
        participants = coop && !id.empty() ? coop->GetParticipantCount(id) : 0;
    }
    const auto found = milestoneByParticipantDict.find(participants);
    return found != milestoneByParticipantDict.end() ? found->second : milestoneList;
}

int CoopEventBehaviour::Data::GetReachedMilestonesCount() {
    const int total = GetTotalCoopPoints();
    const auto& list = GetMilestoneList();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [total](const auto& milestone) {
        return milestone && milestone->needPoints <= total;
    }));
}

int CoopEventBehaviour::Data::GetAvailableMilestoneRewardCount() {
    if (!IsParticipated() || MyCoopId() < 1) {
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

std::optional<std::vector<MainManager::Item>> CoopEventBehaviour::Data::GetEventRankingRewardForCoop(int coopId) {
    if (!m_IsGroupInited) {
        return std::nullopt;
    }
    const auto reward = rewardDictionary.find(leagueIndexGroup);
    if (reward == rewardDictionary.end() || !reward->second) {
        return std::nullopt;
    }
    const auto entry = EventCoopRanking::GetCoopRanking(eventRankingList, raceCoopRankingDict, coopId);
    const auto& places = reward->second->eventRewardList;
    if (entry->regattaPosition < 1 || entry->regattaPosition > static_cast<int>(places.size())) {
        return std::nullopt;
    }
    const auto& milestones = GetMilestoneList();
    const int first = !milestones.empty() && milestones.front() ? milestones.front()->needPoints : 1;
    if (entry->regattaPoints < first) {
        return std::nullopt;
    }
    return places[static_cast<std::size_t>(entry->regattaPosition - 1)];
}

bool CoopEventBehaviour::Data::CanEventRankingRewardForCoop() {
    const auto items = GetEventRankingRewardForCoop(MyCoopId());
    return items && !items->empty();
}

bool CoopEventBehaviour::Data::isEventRewardCollected() const {
    return !currentUserEventData || currentUserEventData->isEventRewardCollected;
}

void CoopEventBehaviour::Data::OnEventRewardCollected() {
    if (currentUserEventData) {
        currentUserEventData->isEventRewardCollected = true;
    }
}

void CoopEventBehaviour::Data::UpdateCoopLeagueAfterFinish() {
    NotInClient::Reached("CoopEventBehaviour::Data::UpdateCoopLeagueAfterFinish");
}
