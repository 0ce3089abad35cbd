// The world leaderboard and the weekly results: the records the event
// window's panels read.
#include <algorithm>
#include <unordered_set>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/services/JSONUtilities.h"

// Owns the index of items by co-op id. The class's itemDictionary is a reference into this object,
// so ResetStaticParams empties the index by assigning a new State and the reference stays valid.
CoopEventBehaviour::CoopLeaderboardItem::State CoopEventBehaviour::CoopLeaderboardItem::state;

CoopEventBehaviour::CoopLeaderboardItem::CoopLeaderboardItem(int id, const engine::JSONNode& record)
    : coopId(id), coopData(CoopHouseBehaviour::CoopData::GetCoopData(id, record)) {}

CoopEventBehaviour::CoopLeaderboardItem::Ptr CoopEventBehaviour::CoopLeaderboardItem::GetItem(
    const engine::JSONNode& jsonNode) {
    const int id = JSONUtilities::GetIntFromJson(jsonNode, "coop_id", 0);
    // Looked up without creating, so that a new item is made below, where the entry can be handed
    // to its constructor. A missing "coop_id" reads as 0 and yields null.
    Ptr item = GetItem(id, false);
    if (item == nullptr && id >= 1) {
        // The entry's public fields only fill a co-op the client does not know
        // yet: a record loaded in full is newer than a leaderboard's copy.
        const bool cached = CoopHouseBehaviour::CoopData::IsCoopCached(id);
        item = std::make_shared<CoopLeaderboardItem>(id, cached ? engine::JSONNode() : jsonNode);
        itemDictionary[id] = item;
    }
    if (item != nullptr) {
        // Known and new items alike take the entry's points and event number. As items are shared,
        // every list that holds this one sees the change.
        item->UpdateParams(jsonNode);
    }
    return item;
}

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
    // An item made here has 0 points and place 0 until a leaderboard entry names it.
    auto item = std::make_shared<CoopLeaderboardItem>(id);
    itemDictionary[id] = item;
    return item;
}

void CoopEventBehaviour::CoopLeaderboardItem::UpdateParams(const engine::JSONNode& jsonNode) {
    points = JSONUtilities::GetIntFromJson(jsonNode, "points", 0);
    eventNumber = JSONUtilities::GetIntFromJson(jsonNode, "n", 0);
}

CoopEventBehaviour::CoopLeaderboard::CoopLeaderboard(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void CoopEventBehaviour::CoopLeaderboard::UpdateParams(const engine::JSONNode& jsonNode) {
    if (!jsonNode.IsArray()) {
        return;
    }
    // Holds the ids already in coopList, so that a co-op named again, by a later answer or twice
    // in one, is updated in place and not added a second time.
    std::unordered_set<int> listed;
    listed.reserve(coopList.size() + jsonNode.Count());
    for (const auto& item : coopList) {
        listed.insert(item->coopId);
    }
    int accepted = 0;
    for (std::size_t i = 0; i < jsonNode.Count(); ++i) {
        const engine::JSONNode element = jsonNode[i];
        if (!element.IsObject()) {
            continue;
        }
        const auto item = CoopLeaderboardItem::GetItem(element);
        if (!item) {
            continue;
        }
        // Places count accepted entries, not array indexes: if the second of three entries has no
        // co-op id, the first and third get places 1 and 2.
        item->currentPosition = ++accepted;
        eventNumber = item->eventNumber;
        if (listed.insert(item->coopId).second) {
            coopList.push_back(item);
        }
    }
    // The whole list is sorted again because co-ops from earlier answers keep their old places and
    // may now tie with new ones. Points settle such a tie, and the stable sort leaves full ties in
    // their existing order.
    std::stable_sort(coopList.begin(), coopList.end(),
                     [](const CoopLeaderboardItem::Ptr& a, const CoopLeaderboardItem::Ptr& b) {
                         return CompareCoopRankings(*a, *b) < 0;
                     });
    updatedTime = TimeManager::currentTime();
}

// Points count only on equal places: place 2 with 100 points goes before place 3 with 500, but of
// two co-ops at place 2 the one with 500 goes first.
int CoopEventBehaviour::CoopLeaderboard::CompareCoopRankings(const CoopLeaderboardItem& c1,
                                                             const CoopLeaderboardItem& c2) {
    if (c1.currentPosition != c2.currentPosition) {
        return c1.currentPosition < c2.currentPosition ? -1 : 1;
    }
    if (c1.points != c2.points) {
        return c1.points > c2.points ? -1 : 1;
    }
    return 0;
}

bool CoopEventBehaviour::CoopLeaderboard::IsActual() const {
    const double now = TimeManager::currentTime();
    // The number of the last finished event by a record: its own once it
    // ended, else the one before.
    const auto lastFinished = [now](const Data& record) {
        return now > record.endTime ? record.number : record.number - 1;
    };
    // If record 12 is still running, the last finished event is 11; once its end time has passed,
    // it is 12. The next record is preferred to the current one, and the previous one is asked
    // only when these give no number of 0 or more. With no record at all the result stays -1.
    int expected = -1;
    if (const DataPtr& record = nextData ? nextData : data) {
        expected = lastFinished(*record);
    }
    if (expected < 0 && prevData) {
        expected = lastFinished(*prevData);
    }
    return expected == eventNumber;
}
