/*
 * Lays out prize headers and place rows as one column with a shared display index. SetData looks
 * up the player's own entry; showing the list sorts the record, refreshes the rows and starts the
 * animation, in that order. SetLeaderboardElements walks the headers band by band and hands places
 * to BindPlace, which marks them in m_Bound so that unreached rows can be cleared afterwards.
 */
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"

#include <utility>

#include "src/net/WWWRequestManager.h"

void CompetitionLeaderboardScrollRectUIBehaviour::SetData(std::shared_ptr<CompetitionData> newData) {
    // Read before the move below, which leaves newData empty.
    myUserData = newData ? newData->GetLeaderboardUserData(WWWRequestManager::myUID) : nullptr;
    BaseCompetitionLeaderboardScrollRectUI::SetData(std::move(newData));
}

void CompetitionLeaderboardScrollRectUIBehaviour::OnShowScrollRect() {
    StopAnimation();
    if (m_Data) {
        m_Data->SortLeaderboard(false, false);
    }
    UpdateElements();
    StartAnimateToPosition();
}

void CompetitionLeaderboardScrollRectUIBehaviour::BindPlace(int place, int index, bool needBlockVisit, bool calcPosY,
                                                            float& startPosY, float margin) {
    // Callers keep place between 1 and the pool size, since place - 1 indexes both the rows and
    // m_Bound.
    UserRow* row = leaderboardUserElements[static_cast<std::size_t>(place - 1)].Get();
    if (row == nullptr) {
        return;
    }
    const auto& entries = m_Data->leaderboardUserList;
    row->SetUserData(place <= static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(place - 1)] : nullptr,
                     needBlockVisit);
    m_Bound[static_cast<std::size_t>(place - 1)] = true;
    SetElementIndex(row, index);
    // Positions are keyed by display index, and a second map leads from place to index. startPosY
    // is a reference, so the caller's running position advances too.
    if (calcPosY) {
        elementsDefaultPositionsDict[index] = startPosY;
        userElementsInElementListPositionsDict[place] = index;
        startPosY = row->SetNewPositionY(startPosY, margin);
    }
    // Asked only after SetUserData, because the answer comes from the entry the row now holds.
    if (row->IsMyElement()) {
        myElementUI = row;
        // Drawn over the rows it passes while pinned.
        row->gameObject().SetSiblingIndex(row->gameObject().parent() != nullptr
                                              ? row->gameObject().parent()->children().size() - 1
                                              : 0);
    }
}

float CompetitionLeaderboardScrollRectUIBehaviour::SetLeaderboardElements(bool calcPosY, float startPosY,
                                                                         float margin) {
    if (!m_Data) {
        return startPosY;
    }
    const bool needBlockVisit = m_Data->IsNeedShowResults();
    const int pool = static_cast<int>(leaderboardUserElements.size());
    m_Bound.assign(leaderboardUserElements.size(), false);
    // A player's entry without a row leaves no row of someone else pinned.
    myElementUI.Reset();
    int place = 0;
    int index = 0;
    const auto& bands = m_Data->leaderboardRewardList;
    for (std::size_t i = 0; i < leaderboardRewardElements.size(); ++i) {
        RewardRow* header = leaderboardRewardElements[i].Get();
        if (header == nullptr) {
            continue;
        }
        // Headers beyond the last band get null and hide, yet still take an index.
        const std::shared_ptr<const CompetitionLeaderboardRewardData> band = i < bands.size() ? bands[i] : nullptr;
        header->SetRewardData(band);
        SetElementIndex(header, index);
        if (calcPosY) {
            elementsDefaultPositionsDict[index] = startPosY;
            startPosY = header->SetNewPositionY(startPosY, margin);
        }
        ++index;
        // A minPlace of 0 or less would index before the first row. The loop is clipped to the
        // rows that exist: with 10 rows, a band of 8 to 15 binds 8, 9 and 10.
        if (band && band->minPlace > 0) {
            for (int p = band->minPlace; p <= band->maxPlace && p <= pool; ++p) {
                BindPlace(p, index, needBlockVisit, calcPosY, startPosY, margin);
                place = p;
                ++index;
            }
        }
    }
    // Places after the last band follow without a header. With two headers for bands 1-1 and 2-3
    // and five rows, the indexes run: header 0, place 1 at 1, header 2, places 2 and 3 at 3 and 4,
    // places 4 and 5 at 5 and 6.
    for (int p = place + 1; p <= pool; ++p) {
        BindPlace(p, index, needBlockVisit, calcPosY, startPosY, margin);
        ++index;
    }
    // Rows no band and no later place reached (bands with gaps or out of
    // order) show nothing rather than what they showed before.
    for (int p = 1; p <= pool; ++p) {
        if (!m_Bound[static_cast<std::size_t>(p - 1)]) {
            if (UserRow* row = leaderboardUserElements[static_cast<std::size_t>(p - 1)].Get()) {
                row->SetUserData(nullptr, needBlockVisit);
            }
        }
    }
    if (calcPosY) {
        const std::string icon = m_Data->GetPointSname();
        for (const engine::Ref<UserRow>& row : leaderboardUserElements) {
            if (UserRow* user = row.Get()) {
                user->SetPointsImage(icon);
            }
        }
    }
    return startPosY;
}
