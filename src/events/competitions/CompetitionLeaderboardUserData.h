#pragma once

#include <memory>
#include <string>

#include "src/core/MainManager.h"

// One place of a competition's leaderboard: an empty place, or a player of
// the group with his points and when he reached them.
class CompetitionLeaderboardUserData {
public:
    // An empty place at a 1-based position.
    explicit CompetitionLeaderboardUserData(int position);

    // Puts a player on the place; nothing for an empty uid. A level above 0
    // refreshes the cached record's level. The avatar is not used.
    void SetUserUid(const std::string& uid, const std::string& avatar, int level);
    // Negative points and times of 0 or less keep the current values; before
    // the leaderboard's first merge the place shows no movement.
    void SetPoints(int newPoints, double pointsTime, bool isLeaderboardInited);
    // instant: no movement to show. updateOnlyCurrent: the previous place is
    // kept for an animation still to be shown.
    void SetNewPosition(int position, bool instant, bool updateOnlyCurrent);

    bool IsEmpty() const { return uid.empty(); }

    // The ranking: negative puts item1 first, positive item2, 0 for equal.
    // A strict weak ordering over any set of entries (see the source).
    static int Sort(const CompetitionLeaderboardUserData& item1, const CompetitionLeaderboardUserData& item2);
    // The ranking with the own entry's exception as the rules state it: its
    // points time is not weighed against an entry without one. Not transitive
    // over every set (the leaderboard's re-sort applies it where it is).
    static int SortAsWritten(const CompetitionLeaderboardUserData& item1, const CompetitionLeaderboardUserData& item2);
    // Sort as a "goes before" predicate for the standard algorithms.
    static bool Less(const CompetitionLeaderboardUserData& item1, const CompetitionLeaderboardUserData& item2) {
        return Sort(item1, item2) < 0;
    }

    // The cached record of the player; null for an empty place.
    std::shared_ptr<MainManager::UserData> userData;
    std::string uid;
    int points = 0;
    // Unix seconds; 0 when the server gave none.
    double pointsGetTime = 0;
    int positionCurrent = 0;
    // -1 until the first merge.
    int positionPrev = 0;
    // Own entry only: ranked by points from the first opened milestone on.
    bool isFirstMilestoneCollected = false;
};
