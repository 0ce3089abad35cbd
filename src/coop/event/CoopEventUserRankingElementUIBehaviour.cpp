/*
 * Fills one ranking row from an entry of the open ranking window. When the list gives the row a
 * new number, the row looks up the window's entry at its real index and passes it to the setter,
 * which writes the texts and avatar. The setter needs no list, so it also serves a row outside
 * one.
 */
#include "src/coop/event/CoopEventUserRankingElementUIBehaviour.h"

#include <string>
#include <utility>

#include "src/coop/event/CoopEventUserRankingUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/UserData.h"
#include "src/ui/BuiltInLook.h"

void CoopEventUserRankingElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
}

void CoopEventUserRankingElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const CoopEventUserRankingUIBehaviour* window = CoopEventUserRankingUIBehaviour::Current();
    // With no window there is nothing to read from, so the row keeps its last entry and texts.
    if (window == nullptr) {
        return;
    }
    const auto& rows = window->mainScrollRectTaskList;
    const int index = realNumber();
    // An index outside the entries becomes null and shows dashes: with 3 entries, 2 is the last
    // valid index, while 3 and -1 give null. The sign is tested first because a negative index
    // would wrap to a huge size_t.
    user(index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)] : nullptr);
}

void CoopEventUserRankingElementUIBehaviour::user(RankingPtr value) {
    m_User = std::move(value);
    if (!m_User) {
        BuiltInLook::SetText(userNameText.Get(), "-");
        BuiltInLook::SetText(taskCountText.Get(), "-");
        BuiltInLook::SetText(pointsText.Get(), "-");
        return;
    }
    // An entry may lack its user, or the user its data; either way only the name falls back to a
    // dash, and the counts below are still written.
    const auto player = m_User->user ? m_User->user->userData() : nullptr;
    if (player) {
        player->SetUserInfo(userNameText.Get(), userAvatar.Get());
    } else {
        BuiltInLook::SetText(userNameText.Get(), "-");
    }
    BuiltInLook::SetText(taskCountText.Get(), std::to_string(m_User->completedTaskCount));
    BuiltInLook::SetText(pointsText.Get(), std::to_string(m_User->points));
}
