#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"

// One co-op's entry in the race of its group: the co-op, its points, when
// it reached them and its place. The event record holds the entries twice,
// in race order and by co-op id; the race panel shares them by reference.
class CoopEventBehaviour::EventCoopRanking {
public:
    using Ptr = std::shared_ptr<EventCoopRanking>;
    using List = std::vector<Ptr>;
    using Index = std::map<int, Ptr>;

    // The co-op's record comes from the co-op cache (a placeholder when it
    // is not cached yet); with `loadData` its name and logo are asked for
    // when they are missing. A present `jsonNode` gives the points.
    EventCoopRanking(int coopId, const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeTime,
                     bool loadData);

    // Points from the node; the time only when it is a JSON number.
    void UpdateParams(const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeTime);
    // New points reported; a time of 0 or less keeps the stored one.
    void UpdatePoints(int newPoints, int time);

    // Merges a group object ("members", "last_complete") into the list and
    // the index; co-ops the object does not name stay as they are.
    static void ParserArray(const engine::JSONNode& jsonNode, List& list, Index& index);
    static Ptr AddCoopRanking(List& list, Index& index, int coopId, const engine::JSONNode& jsonNodeElem,
                              const engine::JSONNode& jsonNodeTime, bool loadData);
    // Takes the co-op out of both; none when the index does not hold it.
    static Ptr RemoveCoopRanking(List& list, Index& index, int coopId);
    // Never none: the listed entry; the player's own co-op is listed once
    // asked for; any other co-op gets an entry listed nowhere.
    static Ptr GetCoopRanking(List& list, Index& index, int coopId);
    // Negative when c1 goes first: co-ops still racing, more points, the
    // earlier time, then the smaller co-op id, so equal co-ops keep one order.
    static int CompareCoopRankings(const EventCoopRanking& c1, const EventCoopRanking& c2);
    // Drops co-ops flagged removed (from the list only), sorts and numbers
    // the places; co-ops without points share the place after the last one
    // with points.
    static void SortCoopRankingList(List& list);

    bool IsRemoved() const { return coopData && coopData->isRemoved; }

    int coopId = 0;
    CoopHouseBehaviour::CoopDataPtr coopData;
    int regattaPoints = 0;
    // What the race shows: the points less those of completed tasks whose
    // animation has not played yet (the player's own co-op while active).
    int regattaPointsIgnoreAnimatedTaskPoints = 0;
    int pointsGetTime = 0;
    int cachedPoints = 0;
    int regattaPosition = 0;
};

// One member's contribution to the co-op's event: points and task counts.
class CoopEventBehaviour::EventCoopUsersRanking {
public:
    using Ptr = std::shared_ptr<EventCoopUsersRanking>;
    using List = std::vector<Ptr>;

    EventCoopUsersRanking() = default;
    explicit EventCoopUsersRanking(const engine::JSONNode& jsonNode);
    EventCoopUsersRanking(const std::string& uid, const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode);
    void Reset();
    // Merges a "user_ranking" object, keyed by uid.
    static void ParserArray(const engine::JSONNode& jsonNode, List& listItems);
    // The member's entry, made (not from the event) when missing; null for an empty uid.
    static Ptr GetUserRanking(List& list, const std::string& uid);

    std::shared_ptr<CoopHouseBehaviour::User> user;
    int points = 0;
    int pointsFromResponse = 0;
    int completedTaskCount = 0;
    int incompletedTaskCount = 0;
    int canceledTaskCount = 0;
    bool isFromEvent = false;
};
