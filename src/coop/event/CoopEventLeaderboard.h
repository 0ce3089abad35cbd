#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/JSONNode.h"

// One co-op on the world leaderboard, cached by co-op id.
class CoopEventBehaviour::CoopLeaderboardItem {
public:
    using Ptr = std::shared_ptr<CoopLeaderboardItem>;

    explicit CoopLeaderboardItem(int id);

    // The cached entry of a co-op id; null below 1, and when absent without `needCreate`.
    static Ptr GetItem(int id, bool needCreate);

    int coopId = 0;
    int points = 0;
    CoopHouseBehaviour::CoopDataPtr coopData;
    int currentPosition = 0;

private:
    struct State {
        std::map<int, Ptr> itemDictionary;
    };
    static State state;

public:
    static inline std::map<int, Ptr>& itemDictionary = state.itemDictionary;
    static void ResetStaticParams() { state = State{}; }
};

// The world leaderboard of the last finished event.
class CoopEventBehaviour::CoopLeaderboard {
public:
    explicit CoopLeaderboard(const engine::JSONNode& jsonNode);

    // Reads a reply's "leaderboard": the event number "eid" and the co-ops
    // of "list" [{"coop_id", "points"}] in place order. A reply whose "list"
    // is missing or not an array changes nothing.
    void UpdateParams(const engine::JSONNode& jsonNode);
    // Its event is the last finished one.
    bool IsActual() const;

    std::vector<CoopLeaderboardItem::Ptr> coopList;
    int eventNumber = 0;
    double updatedTime = 0;
    double sentRequestTime = 0;
};

// One week of a co-op's results.
class CoopEventBehaviour::CoopEventResultWeek {
public:
    std::string weekDate;
    int coopScore = 0;
    int positionBonus = 0;
    int coopSizeBonus = 0;
    int removedTaskPoints = 0;
    int totalPoints = 0;
    int milestoneCount = 0;
    int participantCount = 0;
};

// A co-op's last four weeks of results.
class CoopEventBehaviour::CoopEventResultTotal : public std::enable_shared_from_this<CoopEventResultTotal> {
public:
    CoopEventResultTotal(int eventId, int coopId);

    // Asks for the weeks ("Regatta/leaderboard_stats"); one question at a
    // time, and none once the weeks are in.
    void LoadData();
    // Takes the answer's "stats": the weeks oldest first. An answer without
    // weeks ends the loading as a refusal does.
    void ApplyData(const engine::JSONNode& answer);
    // The question refused or answered without weeks: the record stays
    // unloaded, so the next LoadData asks again, and its waiters hear of it.
    void Fail();
    bool isLoading = false;
    // The last question ended without weeks.
    bool isFailed = false;

    int eventId = 0;
    int coopId = 0;
    std::vector<CoopEventResultWeek> weekList;
    int totalPoints = 0;
    bool isInited = false;
    // Raised once right after loading, or when the loading failed.
    engine::Event<> OnLoadCallback;
};
