// The world leaderboard and the weekly results: the records the event
// window's panels read.
#include "src/coop/event/CoopEventBehaviour.h"

#include "src/core/TimeManager.h"
#include "src/services/JSONUtilities.h"

CoopEventBehaviour::CoopLeaderboardItem::State CoopEventBehaviour::CoopLeaderboardItem::state;

CoopEventBehaviour::CoopLeaderboardItem::CoopLeaderboardItem(int id)
    : coopId(id), coopData(CoopHouseBehaviour::CoopData::GetCoopData(id)) {}

CoopEventBehaviour::CoopLeaderboardItem::Ptr CoopEventBehaviour::CoopLeaderboardItem::GetItem(int id, bool needCreate) {
    if (id < 1) {
        return nullptr;
    }
    if (const auto found = itemDictionary.find(id); found != itemDictionary.end()) {
        return found->second;
    }
    if (!needCreate) {
        return nullptr;
    }
    auto item = std::make_shared<CoopLeaderboardItem>(id);
    itemDictionary[id] = item;
    return item;
}

CoopEventBehaviour::CoopLeaderboard::CoopLeaderboard(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void CoopEventBehaviour::CoopLeaderboard::UpdateParams(const engine::JSONNode& jsonNode) {
    if (!jsonNode.IsObject()) {
        return;
    }
    // Without its list a reply is no board: taking its event number would
    // pass the board held, another event's, off as this one's.
    const engine::JSONNode list = jsonNode["list"];
    if (!list.IsArray()) {
        return;
    }
    eventNumber = JSONUtilities::GetIntFromJson(jsonNode, "eid", eventNumber);
    updatedTime = TimeManager::currentTime();
    coopList.clear();
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const auto item = CoopLeaderboardItem::GetItem(JSONUtilities::GetIntFromJson(list[i], "coop_id", 0), true);
        if (!item) {
            continue;
        }
        item->points = JSONUtilities::GetIntFromJson(list[i], "points", 0);
        item->currentPosition = static_cast<int>(coopList.size()) + 1;
        coopList.push_back(item);
    }
}

bool CoopEventBehaviour::CoopLeaderboard::IsActual() const {
    // The last finished event: the previous one while it is on stage, else
    // the one before the current.
    const auto& shown = CoopEventBehaviour::data;
    if (!shown || !shown->isInited) {
        return false;
    }
    const double now = TimeManager::currentTime();
    const int last = shown->endTime <= now ? shown->number : shown->number - 1;
    return eventNumber == last;
}
