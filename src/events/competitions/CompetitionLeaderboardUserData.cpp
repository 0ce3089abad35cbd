#include "src/events/competitions/CompetitionLeaderboardUserData.h"

#include "src/core/UserData.h"
#include "src/net/WWWRequestManager.h"

namespace {

bool IsOwn(const CompetitionLeaderboardUserData& entry) {
    return !entry.uid.empty() && entry.uid == WWWRequestManager::myUID;
}

// The order of two entries that are not the player's own, or where the own
// entry's exception does not apply: more points, a points time before none,
// the earlier time, a player before an empty place, the lower place. A
// lexicographic comparison of one key per entry, so it is a strict weak
// ordering whatever the entries hold.
int ByKey(const CompetitionLeaderboardUserData& a, const CompetitionLeaderboardUserData& b) {
    if (a.points != b.points) {
        return a.points > b.points ? -1 : 1;
    }
    const bool aTimed = a.pointsGetTime > 0;
    const bool bTimed = b.pointsGetTime > 0;
    if (aTimed != bTimed) {
        return aTimed ? -1 : 1;
    }
    if (aTimed && a.pointsGetTime != b.pointsGetTime) {
        return a.pointsGetTime < b.pointsGetTime ? -1 : 1;
    }
    if (a.IsEmpty() != b.IsEmpty()) {
        return a.IsEmpty() ? 1 : -1;
    }
    if (a.positionCurrent != b.positionCurrent) {
        return a.positionCurrent < b.positionCurrent ? -1 : 1;
    }
    return 0;
}

}  // namespace

CompetitionLeaderboardUserData::CompetitionLeaderboardUserData(int position)
    : positionCurrent(position), positionPrev(position) {}

void CompetitionLeaderboardUserData::SetUserUid(const std::string& newUid, const std::string& /*avatar*/, int level) {
    if (newUid.empty()) {
        return;
    }
    uid = newUid;
    userData = MainManager::UserData::GetUserData(newUid);
    if (level > 0 && userData) {
        userData->SetLevel(level);
    }
}

void CompetitionLeaderboardUserData::SetPoints(int newPoints, double pointsTime, bool isLeaderboardInited) {
    if (newPoints >= 0) {
        points = newPoints;
    }
    if (pointsTime > 0) {
        pointsGetTime = pointsTime;
    }
    if (!isLeaderboardInited) {
        positionPrev = -1;
    }
}

void CompetitionLeaderboardUserData::SetNewPosition(int position, bool instant, bool updateOnlyCurrent) {
    if (positionPrev == -1 || instant) {
        positionCurrent = position;
        positionPrev = position;
    } else if (updateOnlyCurrent) {
        positionCurrent = position;
    } else {
        positionPrev = positionCurrent;
        positionCurrent = position;
    }
}

// The own entry waits at the bottom until its first milestone is opened.
// Past that it is ranked as any other entry here; the exception that an own
// points time is not weighed against an entry without one is applied by
// the leaderboard's re-sort, where it can be kept only when it leaves the
// whole order consistent (PlaceOwnEntryAmongTies).
int CompetitionLeaderboardUserData::Sort(const CompetitionLeaderboardUserData& item1,
                                         const CompetitionLeaderboardUserData& item2) {
    const bool ownLast1 = IsOwn(item1) && !item1.isFirstMilestoneCollected;
    const bool ownLast2 = IsOwn(item2) && !item2.isFirstMilestoneCollected;
    if (ownLast1 != ownLast2) {
        return ownLast1 ? 1 : -1;
    }
    return ByKey(item1, item2);
}

int CompetitionLeaderboardUserData::SortAsWritten(const CompetitionLeaderboardUserData& a,
                                                  const CompetitionLeaderboardUserData& b) {
    const bool aOwn = IsOwn(a);
    const bool bOwn = IsOwn(b);
    if (aOwn && !a.isFirstMilestoneCollected) {
        return 1;
    }
    if (bOwn && !b.isFirstMilestoneCollected) {
        return -1;
    }
    if (a.points != b.points) {
        return a.points > b.points ? -1 : 1;
    }
    const bool skipTimes = (aOwn && b.pointsGetTime <= 0) || (bOwn && a.pointsGetTime <= 0);
    if (!skipTimes) {
        const bool aTimed = a.pointsGetTime > 0;
        const bool bTimed = b.pointsGetTime > 0;
        if (aTimed != bTimed) {
            return aTimed ? -1 : 1;
        }
        if (a.pointsGetTime != b.pointsGetTime) {
            return a.pointsGetTime < b.pointsGetTime ? -1 : 1;
        }
    }
    if (a.IsEmpty() != b.IsEmpty()) {
        return a.IsEmpty() ? 1 : -1;
    }
    if (a.positionCurrent != b.positionCurrent) {
        return a.positionCurrent < b.positionCurrent ? -1 : 1;
    }
    return 0;
}
