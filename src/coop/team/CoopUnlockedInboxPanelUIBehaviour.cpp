/*
 * Builds the inbox tab's entries from static co-op and event data and refreshes the list view and
 * the empty text. What goes in depends on membership: invitations for a player without a co-op,
 * event news and join requests for a member. A rebuild from the tab goes on to OnUpdateList, whose
 * badge refresh rebuilds the list again with `isFromIndicator` true, and then stores the id of the
 * last announcement shown.
 */
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"

#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

using Type = CoopHouseBehaviour::InboxType;
using EventState = CoopEventBehaviour::EventState;

// An event in its announcement phase the player has not been shown yet.
bool NewAnnouncement(const CoopEventBehaviour::DataPtr& event, const std::string& lastEid) {
    return event != nullptr && !event->id.empty() && event->id != lastEid &&
           event->CurrentEventState() == EventState::Announcing;
}

}  // namespace

void CoopUnlockedInboxPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_WINDOW_TAB_INBOX"));
    BuiltInLook::SetText(emptyText.Get(), LocalizationManager::GetText("COOP_WINDOW_INBOX_PANEL_EMPTY_TEXT"));
    if (ScrollRectUIBehaviour* list = inboxScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
}

void CoopUnlockedInboxPanelUIBehaviour::Set(bool isFromIndicator) {
    inboxList.clear();
    const auto& userInfo = MainManager::myUserInfo;
    // Kept apart from `lastEid`, which moves on during the rebuild, so that the two can be
    // compared at the end to see whether a new announcement was listed.
    const std::string storedEid = userInfo != nullptr ? userInfo->coop_event_announce_last_eid : std::string();
    std::string lastEid = storedEid;
    const auto& data = CoopHouseBehaviour::data;
    const auto me = data != nullptr ? data->CurrentCoopUser() : nullptr;
    const auto& info = CoopHouseBehaviour::info();
    if (data != nullptr && me != nullptr && !data->HasCoop()) {
        // The co-ops that invited the player and still have a seat.
        for (const auto& coop : me->inboxList) {
            // With a maximum of 30, a co-op of 29 is listed and one of 30 is skipped. Until the
            // info is loaded the seat test is left out and full co-ops stay in.
            if (coop == nullptr || coop->isRemoved || (info != nullptr && coop->memberCount() >= info->maxMemberCount)) {
                continue;
            }
            inboxList.push_back(CoopHouseBehaviour::InboxItem::CreateInboxItem({}, coop->coopId, Type::InviteToCoop));
        }
    } else if (data != nullptr && data->HasCoop()) {
        const auto& current = CoopEventBehaviour::data;
        if (NewAnnouncement(current, lastEid)) {
            inboxList.push_back(CoopHouseBehaviour::InboxItem::CreateInboxItem({}, 0, Type::CoopEventAnnounce));
            // Moving the id on here keeps a next event with the same id from getting a second
            // entry below.
            lastEid = current->id;
        }
        const auto& next = CoopEventBehaviour::nextData;
        if (next != current && NewAnnouncement(next, lastEid)) {
            inboxList.push_back(CoopHouseBehaviour::InboxItem::CreateInboxItem({}, 0, Type::CoopEventAnnounce));
            lastEid = next->id;
        }
        if (current != nullptr && CoopEventBehaviour::hasReward()) {
            inboxList.push_back(CoopHouseBehaviour::InboxItem::CreateInboxItem({}, 0, Type::CoopEventRewards));
        }
        const auto coop = data->CurrentCoop();
        const auto role = data->CurrentRole();
        // Unlike invitations, join requests need the info to be loaded: without it, none are
        // listed. They also drop out while the co-op is full.
        if (info != nullptr && coop != nullptr && role != nullptr && coop->memberCount() < info->maxMemberCount &&
            role->canInvite()) {
            for (const auto& applicant : coop->joinList) {
                if (applicant != nullptr) {
                    inboxList.push_back(
                        CoopHouseBehaviour::InboxItem::CreateInboxItem(applicant->uid, 0, Type::RequestJoinToCoop));
                }
            }
        }
    }
    BuiltInLook::SetShown(emptyText.Get(), inboxList.empty());
    if (ScrollRectUIBehaviour* list = inboxScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        list->realElementsCount(static_cast<int>(inboxList.size()));
    }
    // The badge's own rebuild ends here. Going on would reach OnUpdateList, which asks the badge
    // for another rebuild, and so on without end.
    if (isFromIndicator) {
        return;
    }
    // The badge counts the announcements once more under the old id; they
    // are seen from now on.
    OnUpdateList();
    // The user is sent only when the id changed, so opening the tab with nothing new causes no
    // request.
    if (lastEid != storedEid && userInfo != nullptr) {
        userInfo->coop_event_announce_last_eid = lastEid;
        WWWManager::Singleton().SendUser();
        if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
            house->UpdateShieldState();
        }
    }
}

void CoopUnlockedInboxPanelUIBehaviour::OnUpdateList() {
    if (CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current()) {
        window->UpdateInboxIndicator();
    }
}
