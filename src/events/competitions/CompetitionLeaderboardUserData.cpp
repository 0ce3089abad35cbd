#include "src/events/competitions/CompetitionLeaderboardUserData.h"

CompetitionLeaderboardUserData::CompetitionLeaderboardUserData(int position)
    : positionCurrent(position), positionPrev(position) {}

void CompetitionLeaderboardUserData::SetUserUid(const std::string&, const std::string&, int) {}
void CompetitionLeaderboardUserData::SetPoints(int, double, bool) {}
void CompetitionLeaderboardUserData::SetNewPosition(int, bool, bool) {}
int CompetitionLeaderboardUserData::Sort(const CompetitionLeaderboardUserData&, const CompetitionLeaderboardUserData&) {
    return 0;
}
