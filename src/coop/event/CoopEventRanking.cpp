// The race entries of a group and the members' event rankings.
#include <algorithm>
#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/UserData.h"
#include "src/services/JSONUtilities.h"

namespace {

int IdOf(const std::string& key) { return JSONUtilities::IntReading(engine::JSONNode(key), 0); }

bool IsRemoved(const CoopEventBehaviour::EventCoopRanking::Ptr& entry) {
    return entry && entry->coopData && entry->coopData->isRemoved;
}

}  // namespace

CoopEventBehaviour::EventCoopRanking::EventCoopRanking(int id, const engine::JSONNode& jsonNode,
                                                       const engine::JSONNode& jsonNodeTime, bool loadData)
    : coopId(id), coopData(CoopHouseBehaviour::CoopData::GetCoopData(id)) {
    if (loadData && coopData) {
        coopData->CheckToLoadBaseDataAndCallback(nullptr);
    }
    if (jsonNode.Exists()) {
        UpdateParams(jsonNode, jsonNodeTime);
    }
}

void CoopEventBehaviour::EventCoopRanking::UpdateParams(const engine::JSONNode& jsonNode,
                                                        const engine::JSONNode& jsonNodeTime) {
    const int points = JSONUtilities::IntReading(jsonNode, 0);
    regattaPoints = regattaPointsIgnoreAnimatedTaskPoints = cachedPoints = points;
    if (jsonNodeTime.IsNumber()) {
        pointsGetTime = jsonNodeTime.AsInt();
    }
}

void CoopEventBehaviour::EventCoopRanking::UpdatePoints(int newPoints, int time) {
    regattaPoints = regattaPointsIgnoreAnimatedTaskPoints = cachedPoints = newPoints;
    if (time > 0) {
        pointsGetTime = time;
    }
    if (CoopEventBehaviour::data) {
        CoopEventBehaviour::data->UpdateDiffPoints();
        CoopEventBehaviour::data->GetTotalCoopPoints();
    }
}

void CoopEventBehaviour::EventCoopRanking::ParserArray(const engine::JSONNode& jsonNode, List& list, Index& index) {
    const engine::JSONNode members = jsonNode["members"];
    if (!members.IsObject()) {
        return;
    }
    std::vector<int> missing;
    for (const std::string& key : members.Keys()) {
        const int id = IdOf(key);
        if (id >= 1 && !CoopHouseBehaviour::CoopData::IsCoopCached(id)) {
            missing.push_back(id);
        }
    }
    if (!missing.empty()) {
        CoopHouseBehaviour::CoopData::PrepareCoopData(missing, false);
    }
    const engine::JSONNode times = jsonNode["last_complete"];
    for (const auto& [key, points] : members.Children()) {
        const int id = IdOf(key);
        if (id < 1) {
            continue;
        }
        const engine::JSONNode time = times.IsObject() ? times[key] : engine::JSONNode();
        if (const auto found = index.find(id); found != index.end() && found->second) {
            found->second->UpdateParams(points, time);
        } else {
            AddCoopRanking(list, index, id, points, time, false);
        }
    }
}

CoopEventBehaviour::EventCoopRanking::Ptr CoopEventBehaviour::EventCoopRanking::AddCoopRanking(
    List& list, Index& index, int id, const engine::JSONNode& jsonNodeElem, const engine::JSONNode& jsonNodeTime,
    bool loadData) {
    auto entry = std::make_shared<EventCoopRanking>(id, jsonNodeElem, jsonNodeTime, loadData);
    list.push_back(entry);
    index[id] = entry;
    return entry;
}

CoopEventBehaviour::EventCoopRanking::Ptr CoopEventBehaviour::EventCoopRanking::RemoveCoopRanking(List& list,
                                                                                                 Index& index, int id) {
    const auto found = index.find(id);
    if (found == index.end()) {
        return nullptr;
    }
    Ptr entry = found->second;
    index.erase(found);
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    return entry;
}

CoopEventBehaviour::EventCoopRanking::Ptr CoopEventBehaviour::EventCoopRanking::GetCoopRanking(List& list,
                                                                                              Index& index, int id) {
    if (const auto coop = CoopHouseBehaviour::CoopData::GetCoopData(id)) {
        coop->CheckToLoadBaseDataAndCallback(nullptr);
    }
    if (const auto found = index.find(id); found != index.end() && found->second) {
        return found->second;
    }
    const auto& membership = CoopHouseBehaviour::data;
    if (id >= 1 && membership && membership->coopId == id) {
        return AddCoopRanking(list, index, id, engine::JSONNode(), engine::JSONNode(), true);
    }
    return std::make_shared<EventCoopRanking>(id, engine::JSONNode(), engine::JSONNode(), true);
}

int CoopEventBehaviour::EventCoopRanking::CompareCoopRankings(const Ptr& c1, const Ptr& c2) {
    const bool removed1 = IsRemoved(c1);
    const bool removed2 = IsRemoved(c2);
    if (removed1 != removed2) {
        return removed1 ? 1 : -1;
    }
    if (c1->regattaPoints != c2->regattaPoints) {
        return c1->regattaPoints > c2->regattaPoints ? -1 : 1;
    }
    if (c1->pointsGetTime != c2->pointsGetTime) {
        return c1->pointsGetTime < c2->pointsGetTime ? -1 : 1;
    }
    // The last key, so equal co-ops keep one order from sort to sort.
    if (c1->coopId != c2->coopId) {
        return c1->coopId < c2->coopId ? -1 : 1;
    }
    return 0;
}

void CoopEventBehaviour::EventCoopRanking::SortCoopRankingList(List& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ptr& entry) { return !entry || IsRemoved(entry); }),
               list.end());
    std::sort(list.begin(), list.end(), [](const Ptr& a, const Ptr& b) { return CompareCoopRankings(a, b) < 0; });
    int shared = 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->regattaPoints >= 1) {
            list[i]->regattaPosition = static_cast<int>(i) + 1;
            shared = static_cast<int>(i) + 2;
        } else {
            list[i]->regattaPosition = shared;
        }
    }
}

// --- members ---

CoopEventBehaviour::EventCoopUsersRanking::EventCoopUsersRanking(const engine::JSONNode& jsonNode) {
    if (!jsonNode.Exists() || jsonNode.IsNull()) {
        return;
    }
    user = CoopHouseBehaviour::User::GetUser(jsonNode["uid"].Value());
    UpdateParams(jsonNode);
}

CoopEventBehaviour::EventCoopUsersRanking::EventCoopUsersRanking(const std::string& uid,
                                                                 const engine::JSONNode& jsonNode)
    : user(CoopHouseBehaviour::User::GetUser(uid)) {
    UpdateParams(jsonNode);
}

void CoopEventBehaviour::EventCoopUsersRanking::UpdateParams(const engine::JSONNode& jsonNode) {
    if (!jsonNode.IsObject()) {
        return;
    }
    points = pointsFromResponse = JSONUtilities::GetIntFromJson(jsonNode, "points", 0);
    completedTaskCount = JSONUtilities::GetIntFromJson(jsonNode, "completed_task_count", 0);
    incompletedTaskCount = JSONUtilities::GetIntFromJson(jsonNode, "incompleted_task_count", 0);
    canceledTaskCount = JSONUtilities::GetIntFromJson(jsonNode, "reward_count", 0);
}

void CoopEventBehaviour::EventCoopUsersRanking::Reset() {
    points = pointsFromResponse = completedTaskCount = incompletedTaskCount = canceledTaskCount = 0;
}

void CoopEventBehaviour::EventCoopUsersRanking::ParserArray(const engine::JSONNode& jsonNode, List& listItems) {
    if (!jsonNode.IsObject()) {
        return;
    }
    for (const auto& [uid, value] : jsonNode.Children()) {
        if (uid.empty()) {
            continue;
        }
        bool matched = false;
        for (const Ptr& entry : listItems) {
            if (entry && entry->user && entry->user->uid == uid) {
                entry->UpdateParams(value);
                entry->isFromEvent = true;
                matched = true;
            }
        }
        if (!matched) {
            auto entry = std::make_shared<EventCoopUsersRanking>(uid, value);
            entry->isFromEvent = true;
            listItems.push_back(std::move(entry));
        }
    }
}

CoopEventBehaviour::EventCoopUsersRanking::Ptr CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(
    List& list, const std::string& uid) {
    if (uid.empty()) {
        return nullptr;
    }
    const auto user = CoopHouseBehaviour::User::GetUser(uid);
    for (const Ptr& entry : list) {
        if (entry && entry->user == user) {
            return entry;
        }
    }
    auto entry = std::make_shared<EventCoopUsersRanking>();
    entry->user = user;
    list.push_back(entry);
    return entry;
}

int CoopEventBehaviour::EventCoopUsersRanking::CompareUserRankings(const Ptr& c1, const Ptr& c2) {
    if (c1->points != c2->points) {
        return c1->points > c2->points ? -1 : 1;
    }
    if (c1->completedTaskCount != c2->completedTaskCount) {
        return c1->completedTaskCount < c2->completedTaskCount ? -1 : 1;
    }
    const auto player1 = c1->user ? c1->user->userData() : nullptr;
    const auto player2 = c2->user ? c2->user->userData() : nullptr;
    if (!player1 || !player2) {
        return 0;
    }
    const int level1 = player1->lvl();
    const int level2 = player2->lvl();
    return level1 == level2 ? 0 : (level1 < level2 ? 1 : -1);
}
