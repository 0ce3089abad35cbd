#pragma once

#include <memory>

#include "src/events/competitions/BaseCompetitionLeaderboardScrollRectUI.h"
#include "src/events/competitions/CompetitionData.h"

// The leaderboard list of the balloon seller's and the postman's windows,
// over a competition model. A window finds it in its body by the name its
// template gives it, calls Initialize once, SetData with its record and
// OnShowScrollRect each time the leaderboard shows.
class CompetitionLeaderboardScrollRectUIBehaviour : public BaseCompetitionLeaderboardScrollRectUI<CompetitionData> {
public:
    void SetData(std::shared_ptr<CompetitionData> newData) override;
    void OnShowScrollRect() override;
    float SetLeaderboardElements(bool calcPosY, float startPosY, float margin) override;
};
