#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/JSONNode.h"

// One co-op on the world leaderboard, one per co-op id, shared by every
// list through the class-level index until a cold start.
class CoopEventBehaviour::CoopLeaderboardItem {
public:
    using Ptr = std::shared_ptr<CoopLeaderboardItem>;

    explicit CoopLeaderboardItem(int id, const engine::JSONNode& record = engine::JSONNode());

    // The item of an entry's "coop_id", updated from the entry, created when
    // new (its co-op record filled from the entry only when the co-op was
    // not cached yet); null for an id below 1.
    static Ptr GetItem(const engine::JSONNode& jsonNode);
    // The indexed item of a co-op id; null below 1, and when absent without `needCreate`.
    static Ptr GetItem(int id, bool needCreate);
    // "points" and "n", 0 when missing.
    void UpdateParams(const engine::JSONNode& jsonNode);

    int coopId = 0;
    int points = 0;
    int eventNumber = 0;
    CoopHouseBehaviour::CoopDataPtr coopData;
    // 1-based place in the last list applied.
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

// The world leaderboard of the last finished event: the co-ops of every
// race group, best first.
class CoopEventBehaviour::CoopLeaderboard {
public:
    explicit CoopLeaderboard(const engine::JSONNode& jsonNode);

    // Applies a leaderboard array [{"coop_id", "points", "n", ...}] in place
    // order; entries without a co-op id take no place. Co-ops of earlier
    // lists that this one does not name keep their old places. A value that
    // is no array changes nothing.
    void UpdateParams(const engine::JSONNode& jsonNode);
    // The list belongs to the last finished event.
    bool IsActual() const;
    // Lower place first; on equal places more points first; 0 when equal.
    static int CompareCoopRankings(const CoopLeaderboardItem& c1, const CoopLeaderboardItem& c2);

    std::vector<CoopLeaderboardItem::Ptr> coopList;
    int eventNumber = 0;
    double updatedTime = 0;
    double sentRequestTime = 0;
};

// One week of a co-op's results.
class CoopEventBehaviour::CoopEventResultWeek {
public:
    // A week without results of event `eid`, dated from the current event a
    // week per step of the event id.
    explicit CoopEventResultWeek(int eid);
    // A week of a results answer; missing keys read as 0.
    explicit CoopEventResultWeek(const engine::JSONNode& jsonNode);

    // The date texts of `startTs` and `endTs` and the week's text from them.
    void CalculateDates();
    // The milestones of the ladder for `participantCount` reached with `points`.
    static int GetReachedMilestoneCount(
        int participantCount, int points,
        const std::map<int, std::vector<std::shared_ptr<EventMilestone>>>& milestoneByParticipantDict);

    int id = 0;
    int startTs = 0;
    int endTs = 0;
    int coopScore = 0;
    int removedTaskPoints = 0;
    int positionBonus = 0;
    int coopSizeBonus = 0;
    int participantCount = 0;
    int totalPoints = 0;
    int milestoneCount = 0;
    std::string startDate;
    std::string endDate;
    std::string weekDate;
};

// A co-op's last four events of results.
class CoopEventBehaviour::CoopEventResultTotal : public std::enable_shared_from_this<CoopEventResultTotal> {
public:
    static constexpr int weekCount = 4;

    // Four weeks without results, events eventId - 3 to eventId, oldest first.
    CoopEventResultTotal(int eventId, int coopId);

    // Asks for the weeks of `eventId` ("Regatta/leaderboard_stats"); one
    // question at a time, and none once an answer was applied.
    void LoadData();
    // Applies a results answer: its "history" weeks by event id, a week
    // without results for each event it does not name, oldest first. An
    // answer without "history" still ends the loading, with zero totals.
    void OnLoadData(const engine::JSONNode& json);
    // The question refused: the record stays unloaded, so the next LoadData
    // asks again, and its waiters hear of it.
    void Fail();
    bool isLoading = false;
    // The last question was refused.
    bool isFailed = false;

    int eventId = 0;
    int coopId = 0;
    std::vector<CoopEventResultWeek> weekList;
    int totalPoints = 0;
    bool isInited = false;
    // Raised after each applied answer, and when the question was refused.
    engine::Event<> OnLoadCallback;
};
