/*
 * Fills the world leaderboard tab and keeps it current. Set copies the shared leaderboard into the
 * list, looks up the player's own entry for the pinned row and chooses between list and loading
 * card. On the way it calls LoadMissingCoops, which requests unknown names and starts a frame
 * countdown; while that runs, Update redraws the rows whenever more names have come. Initialize
 * connects the pinned row and the stats button to ScrollToMyCoop and ShowStats, so neither reacts
 * to a tap before it has run.
 */
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventLeaderboardElementUIBehaviour.h"
#include "src/coop/event/CoopEventResultWindowUI.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopMembership.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

using coop_event::Shown;

// The rows the scroll shows above the co-op, and the most it scrolls at once.
constexpr int kRowsAbove = 2;
constexpr int kLongestScroll = 20;
// How long the rows wait for names asked for, in frames.
constexpr int kNameWaitFrames = 900;

}  // namespace

CoopEventLeaderboardPanelUIBehaviour* CoopEventLeaderboardPanelUIBehaviour::Current() {
    CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
    return window != nullptr ? window->leaderboardPanel.Get() : nullptr;
}

void CoopEventLeaderboardPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(noCoopsInLeaderboardText.Get(),
                         LocalizationManager::GetText("COOP_EVENT_WINDOW_LEADERBOARD_PANEL_NO_COOP_IN_LEADERBOARD_TEXT"));
    BuiltInLook::SetText(loadingText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_LEADERBOARD_PANEL_LOADING_TEXT"));
    // The texts above are written again on each call, but the handlers are added once; a second
    // subscription would run each action twice per tap.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The handlers hold a reference and look the panel up at the time of the click, so a tap that
    // comes when the panel is gone does nothing.
    const engine::Ref<CoopEventLeaderboardPanelUIBehaviour> self(this);
    const auto on = [&](engine::Button* button, void (CoopEventLeaderboardPanelUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (CoopEventLeaderboardPanelUIBehaviour* panel = self.Get()) {
                    (panel->*action)();
                }
            }));
        }
    };
    on(myCoopElement ? myCoopElement->coopButton.Get() : nullptr, &CoopEventLeaderboardPanelUIBehaviour::ScrollToMyCoop);
    on(leaderboardStatsButton.Get(), &CoopEventLeaderboardPanelUIBehaviour::ShowStats);
}

void CoopEventLeaderboardPanelUIBehaviour::Set() {
    const auto& board = CoopEventBehaviour::leaderboard;
    mainScrollRectList = board ? board->coopList : std::vector<ItemPtr>{};
    if (ScrollRectUIBehaviour* list = coopScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        // dontReset keeps the scroll position for a single refill. The list's own flag is raised
        // just around the count change and then put back, and dontReset is cleared below, so the
        // next Set follows the list's usual setting again.
        const bool kept = list->dontScrollToStartOnReset;
        if (dontReset) {
            list->dontScrollToStartOnReset = true;
        }
        list->realElementsCount(static_cast<int>(mainScrollRectList.size()));
        list->dontScrollToStartOnReset = kept;
    }
    dontReset = false;
    BuiltInLook::SetShown(noCoopsInLeaderboardText.Get(), mainScrollRectList.empty());
    LoadMissingCoops();

    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership ? membership->CurrentCoop() : nullptr;
    myCoopData = coop ? CoopEventBehaviour::CoopLeaderboardItem::GetItem(coop->coopId, false) : nullptr;
    if (CoopEventLeaderboardElementUIBehaviour* mine = myCoopElement.Get()) {
        if (myCoopData) {
            mine->coop(myCoopData);
        } else {
            BuiltInLook::SetText(mine->pointsText.Get(), "0");
        }
        mine->gameObject().SetActive(myCoopData != nullptr);
    }
    Shown(myCoopPointsPanel, myCoopData != nullptr);

    // With no leaderboard, or one that is not the actual one, the rows above are still filled but
    // stay hidden behind the loading card. Set has to run again once the right one is there.
    const bool actual = board && board->IsActual();
    Shown(loadingPanel, !actual);
    Shown(scrollListPanel, actual);
}

// Entries already waiting for their data are not requested a second time, and null entries are
// skipped.
void CoopEventLeaderboardPanelUIBehaviour::LoadMissingCoops() {
    std::vector<int> missing;
    for (const ItemPtr& item : mainScrollRectList) {
        // Entries hold a record from the start; it is a placeholder until its name came.
        if (item && (!item->coopData || !item->coopData->isLogoAndTitleInited) &&
            !(item->coopData && item->coopData->isWaitLoadData)) {
            missing.push_back(item->coopId);
        }
    }
    // Counted before the request, so names that are there as soon as the records are swapped below
    // already differ from this count and make the next Update redraw.
    m_NamedCoops = CountOfNamedCoops();
    m_NameWaitFrames = missing.empty() ? 0 : kNameWaitFrames;
    if (missing.empty()) {
        return;
    }
    CoopHouseBehaviour::CoopData::PrepareCoopData(missing, true);
    // The load caches fresh records; the entries follow them.
    for (const ItemPtr& item : mainScrollRectList) {
        if (item && std::find(missing.begin(), missing.end(), item->coopId) != missing.end()) {
            item->coopData = CoopHouseBehaviour::CoopData::GetCoopData(item->coopId);
        }
    }
}

int CoopEventLeaderboardPanelUIBehaviour::CountOfNamedCoops() const {
    return static_cast<int>(std::count_if(mainScrollRectList.begin(), mainScrollRectList.end(), [](const ItemPtr& item) {
        return item && item->coopData && item->coopData->isLogoAndTitleInited;
    }));
}

void CoopEventLeaderboardPanelUIBehaviour::Update() {
    if (m_NameWaitFrames <= 0) {
        return;
    }
    --m_NameWaitFrames;
    // Rows are redrawn only when the count changes. With 50 entries of which 47 are named, two
    // arrivals give 49 and one redraw; the last gives 50, another redraw and the end of the wait.
    // A null entry never counts as named, so a list holding one waits until the frames run out.
    const int named = CountOfNamedCoops();
    if (named == m_NamedCoops) {
        return;
    }
    m_NamedCoops = named;
    if (ScrollRectUIBehaviour* list = coopScrollRect.Get()) {
        list->RefreshVisible();
    }
    if (myCoopElement && myCoopData) {
        myCoopElement->coop(myCoopData);
    }
    if (named == static_cast<int>(mainScrollRectList.size())) {
        m_NameWaitFrames = 0;
    }
}

void CoopEventLeaderboardPanelUIBehaviour::ScrollToMyCoop() {
    ScrollRectUIBehaviour* list = coopScrollRect.Get();
    if (!myCoopData || list == nullptr) {
        return;
    }
    // Compares pointers, not ids: the own entry is found only if the list holds the very same
    // object.
    const auto found = std::find(mainScrollRectList.begin(), mainScrollRectList.end(), myCoopData);
    const int index = found != mainScrollRectList.end() ? static_cast<int>(found - mainScrollRectList.begin()) : -1;
    const int target = index > kRowsAbove ? index - kRowsAbove : index;
    // For index 50 the target is 48. From row 0 the distance is -48, so the list first jumps to 28
    // and scrolls the last 20 rows; from row 100 it is 52, so it jumps to 68 and comes back up.
    // The jump lands on the side the list is coming from, which keeps the direction of the scroll.
    const int distance = list->tempK() - target;
    if (distance > kLongestScroll || distance < -kLongestScroll) {
        const int jump = distance > 0 ? target + kLongestScroll : target - kLongestScroll;
        list->MoveToElement(jump, true, true, false, true, 0);
        list->InstantSetItemPosition(jump);
    }
    list->MoveToElement(target, false, false, false, false, 0);
}

void CoopEventLeaderboardPanelUIBehaviour::ShowStats() {
    // Must come before the check, which reads the stats this call is there to set up. Without
    // stats no window opens.
    CoopEventBehaviour::InitLeaderboardStats();
    if (!CoopEventBehaviour::leaderBoardStats) {
        return;
    }
    // Opened over the event window, not queued behind it.
    if (CoopEventResultWindowUI* results = CoopEventResultWindowUI::Current()) {
        results->Show();
    }
}
