#pragma once

#include <memory>
#include <vector>

#include "src/events/competitions/BaseCompetitionLeaderboardScrollRectUI.h"
#include "src/events/competitions/CompetitionData.h"

// The leaderboard list of the balloon seller's and the postman's windows,
// over a competition model. A window finds it in its body by the name its
// template gives it, calls Initialize once, SetData with its record and
// OnShowScrollRect each time the leaderboard shows; the list's object is
// shown and hidden by the window.
class CompetitionLeaderboardScrollRectUIBehaviour : public BaseCompetitionLeaderboardScrollRectUI<CompetitionData> {
public:
    void SetData(std::shared_ptr<CompetitionData> newData) override;
    void OnShowScrollRect() override;
    float SetLeaderboardElements(bool calcPosY, float startPosY, float margin) override;

private:
    // Binds place row `place` (1-based) at display index `index`.
    void BindPlace(int place, int index, bool needBlockVisit, bool calcPosY, float& startPosY, float margin);

    // Which place rows the current binding reached.
    std::vector<bool> m_Bound;
};
