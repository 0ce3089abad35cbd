#include "src/events/competitions/CompetitionLeaderboardUserElementUIBehaviour.h"

#include <utility>

bool CompetitionLeaderboardUserElementUIBehaviour::HasData() const { return userData != nullptr; }

bool CompetitionLeaderboardUserElementUIBehaviour::IsMyElement() const { return false; }

void CompetitionLeaderboardUserElementUIBehaviour::Initialize() {}

void CompetitionLeaderboardUserElementUIBehaviour::SetPointsImage(const std::string& spriteName) {
    pointSname = spriteName;
}

void CompetitionLeaderboardUserElementUIBehaviour::SetUserData(std::shared_ptr<CompetitionLeaderboardUserData> data,
                                                               bool /*needBlockVisit*/) {
    userData = std::move(data);
}

void CompetitionLeaderboardUserElementUIBehaviour::UpdateMyPosition(int /*position*/) {}

bool CompetitionLeaderboardUserElementUIBehaviour::CanVisit() const { return false; }

void CompetitionLeaderboardUserElementUIBehaviour::Visit() {}

void CompetitionLeaderboardUserElementUIBehaviour::VisitHandler() { isOnVisit = false; }

void CompetitionLeaderboardUserElementUIBehaviour::OnDestroy() {}
