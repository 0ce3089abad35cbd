/*
 * Fills and sorts the member ranking each time its window shows, and wires the window's closing.
 * Initialize subscribes Fill to the window's ShowAction; Fill picks the event, keeps the entries
 * of current co-op members, adds zero entries for a finished event, sorts by CompareUserRankings
 * and hands the count to the scroll list. The entries are shared with the event record, and Fill
 * writes the zero entries back into it, so later fills find them there. The look has to exist
 * before the wiring, which reads the buttons and the panel that the look may supply.
 */
#include "src/coop/event/CoopEventUserRankingUIBehaviour.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventUserRankingElementUIBehaviour.h"
#include "src/coop/event/CoopEventUserRankingLook.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/coop/team/CoopWindowScale.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using Ranking = CoopEventBehaviour::EventCoopUsersRanking;
using Data = CoopEventBehaviour::Data;

// The event whose ranking shows: the current one while it runs, else the
// previous one (none when there is none).
Data* RankedEvent() {
    // The running span leaves out its start and takes in its end: with a start of 100 and an end
    // of 200, the current event is picked at 200 but not at 100. The pointer is borrowed from the
    // static record, so each fill asks for it anew.
    const double now = TimeManager::currentTime();
    Data* current = CoopEventBehaviour::data.get();
    if (current != nullptr && current->endTime >= now && current->startTime < now) {
        return current;
    }
    return CoopEventBehaviour::prevData.get();
}

// The member sailed in the event: his participation names it, or, without
// one, his player record says he began it.
bool TookPart(const CoopHouseBehaviour::User& member, const std::optional<std::string>& eventId) {
    if (!eventId) {
        return false;
    }
    // A participation settles the answer alone: one that names "e2" gives false for "e1", even if
    // the player's record says he began "e1".
    if (member.participation) {
        return !member.participation->eventId.empty() && member.participation->eventId == *eventId;
    }
    const auto player = member.userData();
    if (!player || !player->userInfo()) {
        return false;
    }
    const std::string& began = player->userInfo()->coop_event_start_eid;
    return !began.empty() && began == *eventId;
}

int LevelOf(const Ranking& entry) {
    const auto player = entry.user ? entry.user->userData() : nullptr;
    return player ? player->lvl() : 0;
}

// Returns a reference, so the fallback for an entry without a user is a static string that
// outlives the call.
const std::string& UidOf(const Ranking& entry) {
    static const std::string none;
    return entry.user ? entry.user->uid : none;
}

}  // namespace

CoopEventUserRankingUIBehaviour* CoopEventUserRankingUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopEventUserRankingUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CoopEventUserRankingUIBehaviour>() : nullptr;
}

// Both entries must be non-null, while a missing user counts as level 0 with an empty uid. With
// 120 points each, 3 completed tasks rank before 5; if the tasks tie too, level 30 ranks before
// level 12.
int CoopEventUserRankingUIBehaviour::CompareUserRankings(const RankingPtr& c1, const RankingPtr& c2) {
    if (c1->points != c2->points) {
        return c1->points > c2->points ? -1 : 1;
    }
    if (c1->completedTaskCount != c2->completedTaskCount) {
        return c1->completedTaskCount < c2->completedTaskCount ? -1 : 1;
    }
    const int level1 = LevelOf(*c1);
    const int level2 = LevelOf(*c2);
    if (level1 != level2) {
        return level1 > level2 ? -1 : 1;
    }
    const int byUid = UidOf(*c1).compare(UidOf(*c2));
    return byUid < 0 ? -1 : (byUid > 0 ? 1 : 0);
}

void CoopEventUserRankingUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    CoopEventUserRankingLook::Build(window, *this);
    window.UpdateVisuals();
}

// An empty tasksScrollRect is the sign that the look is still to be built. Initialize repeats the
// test, so it does not depend on this call having come first.
void CoopEventUserRankingUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!tasksScrollRect) {
        BuildLook(window);
    }
}

void CoopEventUserRankingUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!tasksScrollRect) {
        BuildLook(window);
    }
    // The rest runs once per component; a second pass would subscribe the buttons and Fill again.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The callbacks hold Refs and ask them at each call, so one that fires after its target is
    // gone does nothing.
    const engine::Ref<BaseUIBehaviour> base(&window);
    for (engine::Button* back : {window.backButton.Get(), backButton.Get()}) {
        if (back != nullptr) {
            m_Subscriptions.push_back(back->onClick().Subscribe([base] {
                if (BaseUIBehaviour* w = base.Get(); w != nullptr && w->isActive() && !w->isHiding()) {
                    w->Hide();
                }
            }));
        }
    }
    const engine::Ref<CoopEventUserRankingUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (CoopEventUserRankingUIBehaviour* w = self.Get()) {
            w->Fill();
        }
    }));
    CoopWindowScale::Apply(windowPanel.Get());
}

void CoopEventUserRankingUIBehaviour::Fill() {
    // Cleared before any check, so without an event or a co-op the list is shown empty instead of
    // keeping the last rows.
    mainScrollRectTaskList.clear();
    Data* event = RankedEvent();
    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership ? membership->CurrentCoop() : nullptr;
    if (event != nullptr && coop && coop->memberList) {
        const auto& members = *coop->memberList;
        for (const RankingPtr& entry : event->userRankingList) {
            if (!entry || !entry->user) {
                continue;
            }
            // Membership is judged by the shared user object, not by uid.
            const bool isMember = std::find(members.begin(), members.end(), entry->user) != members.end();
            // A member whose stance names another event (or none) did not sail in this one.
            const auto& participation = entry->user->participation;
            if (isMember && (!participation || (!event->id.empty() && participation->eventId == event->id))) {
                mainScrollRectTaskList.push_back(entry);
            }
        }
        const Data* previous = CoopEventBehaviour::prevData.get();
        if (previous != nullptr && event->id == previous->id) {
            // A finished event lists every member who sailed, with nothing scored too.
            for (const auto& member : members) {
                if (!member || !TookPart(*member, event->id)) {
                    continue;
                }
                // Compared by uid, so a member who already has a row gets no second one.
                const bool listed = std::any_of(mainScrollRectTaskList.begin(), mainScrollRectTaskList.end(),
                                                [&](const RankingPtr& row) { return row->user->uid == member->uid; });
                if (listed) {
                    continue;
                }
                auto zero = std::make_shared<Ranking>();
                zero->user = member;
                zero->isFromEvent = true;
                mainScrollRectTaskList.push_back(zero);
                // Stored in the record as well, which is safe for the iteration because the loop
                // over userRankingList has ended by now.
                event->userRankingList.push_back(zero);
            }
        }
    }
    // The rows all have an entry and a user by now, which the comparator relies on. Equal entries
    // give 0 and so false, as std::sort demands.
    std::sort(mainScrollRectTaskList.begin(), mainScrollRectTaskList.end(),
              [](const RankingPtr& a, const RankingPtr& b) { return CompareUserRankings(a, b) < 0; });
    if (ScrollRectUIBehaviour* list = tasksScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        list->realElementsCount(static_cast<int>(mainScrollRectTaskList.size()));
    }
    BuiltInLook::SetText(removedTaskCountText.Get(),
                         LocalizationManager::GetText(
                             "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_COOP_REMOVED_TASK_COUNT_TEXT",
                             std::to_string(event != nullptr ? event->removedTaskCount : 0)));
    // Looked up after the zero entries joined the record, so a player who scored nothing in a
    // finished event can be found too. Without an event the row is given null.
    if (CoopEventUserRankingElementUIBehaviour* mine = myUserRankingPanel.Get()) {
        mine->user(event != nullptr ? Ranking::GetUserRanking(event->userRankingList, WWWRequestManager::myUID)
                                    : nullptr);
    }
}
