#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"

#include <utility>

void CompetitionLeaderboardScrollRectUIBehaviour::SetData(std::shared_ptr<CompetitionData> newData) {
    m_Data = std::move(newData);
}

void CompetitionLeaderboardScrollRectUIBehaviour::OnShowScrollRect() {}

float CompetitionLeaderboardScrollRectUIBehaviour::SetLeaderboardElements(bool /*calcPosY*/, float startPosY,
                                                                         float /*margin*/) {
    return startPosY;
}
