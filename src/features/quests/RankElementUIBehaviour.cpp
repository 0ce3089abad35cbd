/*
 * Fills a ranking line with the player stat at its real number, taken from the achievements
 * window, when the list assigns it a virtual number.
 */
#include "src/features/quests/RankElementUIBehaviour.h"

#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/features/quests/PlayerStatElementUIBehaviour.h"

void RankElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const AchievementsUIBehaviour* window = AchievementsUIBehaviour::Current();
    PlayerStatElementUIBehaviour* line = playerStatUI.Get();
    // Without a window, a line or a matching row, the old data stays.
    if (window == nullptr || line == nullptr || m_RealNumber < 0 ||
        static_cast<std::size_t>(m_RealNumber) >= window->mainScrollRectPlayersStat.size()) {
        return;
    }
    line->data(window->mainScrollRectPlayersStat[static_cast<std::size_t>(m_RealNumber)]);
}
