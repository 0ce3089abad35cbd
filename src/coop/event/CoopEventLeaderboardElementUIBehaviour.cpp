/*
 * Draws one row of the world leaderboard and opens the card of its co-op when tapped. The scroll
 * list gives the row a number, the row fetches the matching item from the leaderboard panel's
 * mainScrollRectList, and the coop setter paints it. A tap replaces the event window with the
 * co-op's card, and closing the card brings the window back on its leaderboard tab. That round
 * trip depends on two pieces of state outside the row: the curtain flag in MainManager and the
 * panel's dontReset.
 */
#include "src/coop/event/CoopEventLeaderboardElementUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"

namespace {

using coop_event::Shown;

// Gives 0 unless the membership has a current co-op. Leaderboard items have ids from 1 up, so 0
// matches no row.
int CurrentCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && membership->CurrentCoop() ? membership->coopId : 0;
}

}  // namespace

void CoopEventLeaderboardElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    // The base class is initialised on every call, but the tap is subscribed only on the first, so
    // that one tap does not open the card twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (engine::Button* button = coopButton.Get()) {
        const engine::Ref<CoopEventLeaderboardElementUIBehaviour> self(this);
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (CoopEventLeaderboardElementUIBehaviour* row = self.Get()) {
                row->OnCoopButtonClick();
            }
        }));
    }
}

void CoopEventLeaderboardElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const CoopEventLeaderboardPanelUIBehaviour* panel = CoopEventLeaderboardPanelUIBehaviour::Current();
    if (panel == nullptr) {
        return;
    }
    const auto& rows = panel->mainScrollRectList;
    const int index = realNumber();
    // A number outside the list gives the row no co-op: with 30 entries, 0 to 29 find an item,
    // while -1 and 30 pass null.
    coop(index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)] : nullptr);
}

void CoopEventLeaderboardElementUIBehaviour::coop(ItemPtr value) {
    m_Coop = std::move(value);
    // An empty row keeps the texts and images it last showed. Its stored co-op is null, though, so
    // OnCoopButtonClick ignores taps on it.
    if (!m_Coop) {
        return;
    }
    // The place is 0 for an item that no applied leaderboard has ranked yet, and such a row shows
    // the "not ranked" text in place of a number.
    const int place = m_Coop->currentPosition;
    BuiltInLook::SetText(positionText.Get(),
                         place < 1 ? LocalizationManager::GetText("COOP_EVENT_WINDOW_WORLD_RANKING_NODE_NOT_RANKED_POSITION_TEXT")
                                   : std::to_string(place));
    if (const CoopHouseBehaviour::CoopData* record = m_Coop->coopData.get()) {
        if (engine::Image* logo = coopImage.Get()) {
            // A co-op whose logo has no title gets the "clan_0" icon. If the sprite found is not a
            // real one, the image is left as it is.
            const CoopHouseBehaviour::CoopIcon icon = record->logo.localeTitle.empty()
                                                          ? CoopHouseBehaviour::CoopIcon::GetByLocalTitle("clan_0")
                                                          : record->logo;
            const auto sprite = icon.sprite();
            if (MainManagerSprites::IsRealSprite(sprite)) {
                logo->SetSprite(sprite);
                logo->SetPreserveAspect(true);
            }
        }
        BuiltInLook::SetText(coopNameText.Get(), TextUtil::RemoveEmoji(record->title));
        const int mine = CurrentCoopId();
        // The player's own co-op is marked by an extra background. It is set on every repaint,
        // because the same row may have shown another co-op before.
        Shown(backgroundMy, mine >= 1 && mine == m_Coop->coopId);
    } else {
        // The row keeps the logo and name of its last co-op.
        Shown(backgroundMy, false);
    }
    // The position-change marks have no data behind them.
    Shown(positionFixedTransform, false);
    Shown(positionUpTransform, false);
    Shown(positionUpText, false);
    Shown(positionDownTransform, false);
    Shown(positionDownText, false);
    Shown(positionNewText, false);
    Shown(backgroundUp, false);
    Shown(backgroundDown, false);
    Shown(background, true);
    Shown(pointsImage, true);
    Shown(pointsText, true);
    BuiltInLook::SetText(pointsText.Get(), std::to_string(m_Coop->points));
}

void CoopEventLeaderboardElementUIBehaviour::OnCoopButtonClick() {
    if (!m_Coop || !m_Coop->coopData) {
        return;
    }
    // The curtain stays up for the card that takes the event window's place;
    // when none opens, the event window stays and the flag as it was.
    const bool blocked = MainManager::block_curtain_hide;
    MainManager::block_curtain_hide = true;
    // The callback captures nothing and calls a static method, so it still works if this row no
    // longer exists when the card closes.
    const bool opened = CoopInfoUIBehaviour::Set(m_Coop->coopData, false, [] { OnCoopInfoHideCallback(); }, false);
    if (!opened) {
        MainManager::block_curtain_hide = blocked;
        return;
    }
    // The window is hidden only now that the card is known to be open; hiding it earlier would
    // leave the player with neither if the card did not open.
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        if (BaseUIBehaviour* base = window->baseUI.Get()) {
            base->Hide();
        }
    }
}

// Runs when the co-op's card closes. Both flags are set before Show, so that whatever it sets off
// already finds them raised. The panel is looked up again here, and if there is none, only the
// curtain flag is set before the window is shown.
void CoopEventLeaderboardElementUIBehaviour::OnCoopInfoHideCallback() {
    MainManager::block_curtain_hide = true;
    if (CoopEventLeaderboardPanelUIBehaviour* panel = CoopEventLeaderboardPanelUIBehaviour::Current()) {
        panel->dontReset = true;
    }
    CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::Leaderboard);
}
