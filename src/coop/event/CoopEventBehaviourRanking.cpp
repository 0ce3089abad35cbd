/*
 * Keeps the co-ops' standings in a race as a list for the order and an index by co-op id for
 * lookup, both sharing the same entries. ParserArray fills them from a server reply, and adding or
 * removing an entry changes both together. Positions do not follow from new points by themselves:
 * SortCoopRankingList has to run afterwards. Lookups can start loading a co-op's logo, title and
 * members.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/services/JSONUtilities.h"

using Ranking = CoopEventBehaviour::EventCoopRanking;

namespace {

// A co-op id given as an object key: "7" is 7, anything unreadable 0.
int KeyToId(const std::string& key) { return JSONUtilities::IntReading(engine::JSONNode(key), 0); }

void LoadBaseData(const CoopHouseBehaviour::CoopDataPtr& coop) {
    // Either flag is enough to skip the load, so it is asked for only when neither part has
    // arrived.
    if (coop && !coop->isLogoAndTitleInited && !coop->isMembersInited) {
        coop->CheckToLoadBaseDataAndCallback(nullptr);
    }
}

}  // namespace

CoopEventBehaviour::EventCoopRanking::EventCoopRanking(int id, const engine::JSONNode& jsonNode,
                                                       const engine::JSONNode& jsonNodeTime, bool loadData)
    : coopId(id), coopData(CoopHouseBehaviour::CoopData::GetCoopData(id)) {
    if (loadData) {
        LoadBaseData(coopData);
    }
    // Without a points node the fields keep their defaults, as for the placeholder entries
    // GetCoopRanking makes.
    if (jsonNode.Exists()) {
        UpdateParams(jsonNode, jsonNodeTime);
    }
}

void CoopEventBehaviour::EventCoopRanking::UpdateParams(const engine::JSONNode& jsonNode,
                                                        const engine::JSONNode& jsonNodeTime) {
    const int points = JSONUtilities::IntReading(jsonNode, 0);
    // The three counts start equal after a server value; points that cannot be read count as 0.
    regattaPoints = points;
    regattaPointsIgnoreAnimatedTaskPoints = points;
    cachedPoints = points;
    // Ties are decided by this time, so a reply without a number leaves the known one in place.
    if (jsonNodeTime.IsNumber()) {
        pointsGetTime = jsonNodeTime.AsInt();
    }
}

void CoopEventBehaviour::EventCoopRanking::UpdatePoints(int newPoints, int time) {
    regattaPoints = newPoints;
    regattaPointsIgnoreAnimatedTaskPoints = newPoints;
    cachedPoints = newPoints;
    // A time of 0 or less means none was given and keeps the old one.
    if (time > 0) {
        pointsGetTime = time;
    }
    if (CoopEventBehaviour::data) {
        CoopEventBehaviour::data->UpdateDiffPoints();
        // Called for its effect on the record; the result is not used here.
        CoopEventBehaviour::data->GetTotalCoopPoints();
    }
}

void CoopEventBehaviour::EventCoopRanking::ParserArray(const engine::JSONNode& jsonNode, List& list, Index& index) {
    const engine::JSONNode members = jsonNode["members"];
    const engine::JSONNode times = jsonNode["last_complete"];
    const std::vector<std::string> keys = members.Keys();
    // The ids not yet cached are gathered first and prepared in one call, before the entries below
    // look up their co-ops one by one.
    std::vector<int> missing;
    for (const std::string& key : keys) {
        const int id = KeyToId(key);
        if (id >= 1 && !CoopHouseBehaviour::CoopData::IsCoopCached(id)) {
            missing.push_back(id);
        }
    }
    if (!missing.empty()) {
        CoopHouseBehaviour::CoopData::PrepareCoopData(missing, false);
    }
    for (const std::string& key : keys) {
        const int id = KeyToId(key);
        if (id < 1) {
            continue;
        }
        const engine::JSONNode points = members[key];
        const engine::JSONNode time = times[key];
        if (const auto found = index.find(id); found != index.end() && found->second) {
            // A known entry is updated in place, so pointers to it stay valid. Co-ops absent from
            // the reply are left as they were.
            found->second->UpdateParams(points, time);
        } else {
            AddCoopRanking(list, index, id, points, time, false);
        }
    }
}

Ranking::Ptr CoopEventBehaviour::EventCoopRanking::AddCoopRanking(List& list, Index& index, int coopId,
                                                                  const engine::JSONNode& jsonNodeElem,
                                                                  const engine::JSONNode& jsonNodeTime,
                                                                  bool loadData) {
    auto entry = std::make_shared<EventCoopRanking>(coopId, jsonNodeElem, jsonNodeTime, loadData);
    // An id listed twice would leave a stale twin in the list.
    if (const auto old = index.find(coopId); old != index.end()) {
        std::erase(list, old->second);
    }
    list.push_back(entry);
    index[coopId] = entry;
    return entry;
}

Ranking::Ptr CoopEventBehaviour::EventCoopRanking::RemoveCoopRanking(List& list, Index& index, int coopId) {
    const auto found = index.find(coopId);
    if (found == index.end()) {
        return nullptr;
    }
    Ptr entry = found->second;
    index.erase(found);
    // Takes the entry out of the list as well, so both stay in step; the caller gets it back, or
    // null for an unknown id.
    std::erase(list, entry);
    return entry;
}

// Does not return null. An unlisted co-op gets a new entry: the player's own is also added to list
// and index, while another's stands alone and is not ranked.
Ranking::Ptr CoopEventBehaviour::EventCoopRanking::GetCoopRanking(List& list, Index& index, int coopId) {
    LoadBaseData(CoopHouseBehaviour::CoopData::GetCoopData(coopId));
    if (const auto found = index.find(coopId); found != index.end() && found->second) {
        return found->second;
    }
    const auto& membership = CoopHouseBehaviour::data;
    if (coopId >= 1 && membership && membership->coopId == coopId) {
        return AddCoopRanking(list, index, coopId, engine::JSONNode(), engine::JSONNode(), true);
    }
    return std::make_shared<EventCoopRanking>(coopId, engine::JSONNode(), engine::JSONNode(), true);
}

// A negative result puts c1 first: present before removed, more points, earlier time, lower id.
// With 50 points each, the one who got there at 100 beats the one at 200. Different ids never tie,
// so the order is the same on each sort.
int CoopEventBehaviour::EventCoopRanking::CompareCoopRankings(const EventCoopRanking& c1,
                                                             const EventCoopRanking& c2) {
    if (c1.IsRemoved() != c2.IsRemoved()) {
        return c1.IsRemoved() ? 1 : -1;
    }
    if (c1.regattaPoints != c2.regattaPoints) {
        return c1.regattaPoints > c2.regattaPoints ? -1 : 1;
    }
    if (c1.pointsGetTime != c2.pointsGetTime) {
        return c1.pointsGetTime < c2.pointsGetTime ? -1 : 1;
    }
    if (c1.coopId != c2.coopId) {
        return c1.coopId < c2.coopId ? -1 : 1;
    }
    return 0;
}

void CoopEventBehaviour::EventCoopRanking::SortCoopRankingList(List& list) {
    // Must come before the sort, whose comparison dereferences both entries.
    std::erase_if(list, [](const Ptr& entry) { return !entry || entry->IsRemoved(); });
    std::sort(list.begin(), list.end(),
              [](const Ptr& a, const Ptr& b) { return CompareCoopRankings(*a, *b) < 0; });
    // Co-ops without points share the place after the last scorer: 30, 20, 0 and 0 points give 1,
    // 2, 3 and 3. If nobody has scored, all are first.
    int nextShared = 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->regattaPoints >= 1) {
            list[i]->regattaPosition = static_cast<int>(i) + 1;
            nextShared = static_cast<int>(i) + 2;
        } else {
            list[i]->regattaPosition = nextShared;
        }
    }
}
