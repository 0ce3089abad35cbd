#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// One co-op's entry in the race of its group, shared between the event
// record's ordered list, its index by co-op id and the race panel's views.
class CoopEventBehaviour::EventCoopRanking {
public:
    using Ptr = std::shared_ptr<EventCoopRanking>;
    using List = std::vector<Ptr>;
    using Index = std::map<int, Ptr>;

    EventCoopRanking(int coopId, const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeTime,
                     bool loadData);

    // Points from `jsonNode`; the time only when `jsonNodeTime` is a number.
    void UpdateParams(const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeTime);
    // New points; the time when above 0; the event record recomputes its shown points.
    void UpdatePoints(int newPoints, int time);

    // Merges a group object's "members" and "last_complete".
    static void ParserArray(const engine::JSONNode& jsonNode, List& list, Index& index);
    static Ptr AddCoopRanking(List& list, Index& index, int coopId, const engine::JSONNode& jsonNodeElem,
                              const engine::JSONNode& jsonNodeTime, bool loadData);
    static Ptr RemoveCoopRanking(List& list, Index& index, int coopId);
    // Never null: the player's own co-op is listed once asked for; any other
    // unknown co-op gets a detached entry.
    static Ptr GetCoopRanking(List& list, Index& index, int coopId);
    // Negative when c1 goes first.
    static int CompareCoopRankings(const Ptr& c1, const Ptr& c2);
    // Drops removed co-ops, sorts and numbers the places.
    static void SortCoopRankingList(List& list);

    int coopId = 0;
    CoopHouseBehaviour::CoopDataPtr coopData;
    int regattaPoints = 0;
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
    static int CompareUserRankings(const Ptr& c1, const Ptr& c2);

    std::shared_ptr<CoopHouseBehaviour::User> user;
    int points = 0;
    int pointsFromResponse = 0;
    int completedTaskCount = 0;
    int incompletedTaskCount = 0;
    int canceledTaskCount = 0;
    bool isFromEvent = false;
};
