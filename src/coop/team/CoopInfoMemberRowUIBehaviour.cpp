/*
 * Binds one pooled list row to a member of the card's list and keeps its look in step. A new
 * virtual number leads to a lookup in the card's member vector, then to the user setter, which
 * moves the row's texts and avatar from the old player record to the new one and refreshes the
 * event mark. A tap is judged by the row's position, the list's motion and the two players' co-ops
 * before the shared member popup opens or closes.
 */
#include "src/coop/team/CoopInfoMemberRowUIBehaviour.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopInfoCard.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace {

using EventPtr = std::shared_ptr<CoopEventBehaviour::Data>;
using EventState = CoopEventBehaviour::EventState;

using coop_team::Colour;
using coop_team::Show;

// The event before one whose id is a number: that number less one.
std::optional<std::string> EventBefore(const std::string& id) {
    // The whole id must be a number that fits: "41" gives "40", while "41a", an empty id or one
    // out of range gives none.
    long long number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (error != std::errc() || end != id.data() + id.size()) {
        return std::nullopt;
    }
    return std::to_string(number - 1);
}

}  // namespace

// An active event is asked about directly. With the flag set, an announced event is answered by
// the one before it and a rewarding event by its own id. Whatever is left, such as no event or an
// announced one without a usable predecessor, falls to the last line, where a member without a
// participation record counts as taking part.
bool CoopInfoMemberRowUIBehaviour::ShowsParticipation(const CoopHouseBehaviour::User& member,
                                                      bool needShowParticipanceInEvent) {
    const EventPtr& event = CoopEventBehaviour::data;
    if (event) {
        const EventState state = event->state();
        if (state == EventState::Active) {
            return member.IsParticipateInEvent(event);
        }
        if (needShowParticipanceInEvent && state == EventState::Announcing) {
            const EventPtr& previous = CoopEventBehaviour::prevData;
            // A previous record with the announced event's own id is not an earlier event, so the
            // id less one is tried instead.
            if (previous && !previous->id.empty() && previous->id != event->id) {
                return member.IsParticipateInEventId(previous->id);
            }
            if (const auto before = EventBefore(event->id)) {
                return member.IsParticipateInEventId(*before);
            }
        } else if (needShowParticipanceInEvent && state == EventState::Rewarding) {
            return !event->id.empty() && member.IsParticipateInEventId(event->id);
        }
    }
    return !member.participation || member.participation->isParticipate();
}

void CoopInfoMemberRowUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    if (!elementRectTransform) {
        elementRectTransform = engine::RectTransform::Of(gameObject());
    }
    if (!m_Subscriptions.empty()) {
        return;
    }
    // The handler holds a Ref and looks the row up at each click, so a click after the row is gone
    // does nothing.
    const engine::Ref<CoopInfoMemberRowUIBehaviour> self(this);
    if (engine::Button* button = userActionsButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (CoopInfoMemberRowUIBehaviour* row = self.Get()) {
                row->CoopUserActionsClick();
            }
        }));
    }
}

void CoopInfoMemberRowUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const CoopInfoCard* card = Card();
    if (card == nullptr) {
        return;
    }
    // Copied before the user is set, because the setter ends by refreshing the mark, which reads
    // this flag.
    needShowParticipanceInEvent = card->needShowParticipanceInEvent;
    const auto& users = card->mainScrollRectUserList();
    const int index = realNumber();
    // A position outside the list gives a null user: the row takes the default colours, its mark
    // is hidden and its texts are not rewritten.
    user(index >= 0 && index < static_cast<int>(users.size()) ? users[static_cast<std::size_t>(index)] : nullptr);
}

void CoopInfoMemberRowUIBehaviour::Unbind() {
    if (m_User == nullptr) {
        return;
    }
    if (const auto record = MainManager::UserData::GetUserData(m_User->uid)) {
        record->UnsetUserDataFromUI(farmNameText.Get(), icon.Get(), nullptr, levelText.Get());
    }
}

void CoopInfoMemberRowUIBehaviour::user(UserPtr value) {
    // Must run while m_User still names the old member, since Unbind finds the record by that uid.
    // Otherwise the old record would stay tied to widgets that now show someone else.
    if (m_User != value) {
        Unbind();
    }
    m_User = std::move(value);
    const bool mine = m_User != nullptr && m_User->uid == WWWRequestManager::myUID;
    Show(myBackground.Get(), mine);
    Show(myAvatarOverlay.Get(), mine);
    Show(defaultBackground.Get(), !mine);
    Show(defaultAvatarOverlay.Get(), !mine);
    Colour(farmNameText.Get(), mine ? myFarmNameTextColor : defaultFarmNameTextColor);
    Colour(roleText.Get(), mine ? myRoleTextColor : defaultRoleTextColor);
    if (m_User != nullptr) {
        if (const auto record = MainManager::UserData::GetUserData(m_User->uid)) {
            // Keeps the name, the avatar and the level current as the record changes.
            record->SetUserDataToUI(farmNameText.Get(), icon.Get(), nullptr, levelText.Get());
        }
        const auto role = m_User->role();
        BuiltInLook::SetText(roleText.Get(), role ? role->title() : std::string());
    }
    UpdateParticipationState();
}

void CoopInfoMemberRowUIBehaviour::UpdateParticipationState() {
    Show(participatingGO.Get(), m_User != nullptr && ShowsParticipation(*m_User, needShowParticipanceInEvent));
}

void CoopInfoMemberRowUIBehaviour::CoopUserActionsClick() {
    CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current();
    if (popup == nullptr) {
        return;
    }
    ScrollRectUIBehaviour* list = scrollRectUI();
    engine::RectTransform* rect = elementRectTransform.Get();
    const bool other = m_User != nullptr && m_User->uid != WWWRequestManager::myUID;
    const float y = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
    const float viewport = list != nullptr && list->scrollRectTransform
                               ? MainManager::GetSize(*list->scrollRectTransform).y
                               : 0.0f;
    // The popup opens only for another player, on a resting list, with y strictly between -35 and
    // minus the viewport height. In a viewport 400 high, a row at -200 passes, while rows at -20
    // and -410 close the popup instead. A missing row rectangle counts as y = 0 and a missing
    // viewport as height 0, and both fail. A null m_User also ends here, so the code below may
    // dereference it.
    if (!other || list == nullptr || !list->isIdleAndNotDrag() || !(y < -35.0f) || !(y > -viewport)) {
        popup->CloseWindow(false);
        return;
    }
    const auto& membership = CoopHouseBehaviour::data;
    // The coopId > 0 test keeps two players who both carry id 0 from counting as members of one
    // co-op.
    const bool ownCoop = membership != nullptr && membership->coopId > 0 && m_User->coopId == membership->coopId;
    if (ownCoop) {
        // The viewer's own role goes to the popup; if his record is not found, he is treated as a
        // visitor.
        const auto me = membership->CurrentCoopUser();
        popup->Set(m_User, me != nullptr ? me->roleType() : CoopHouseBehaviour::UserRoles::Visitor, {}, {}, rect, true);
    } else if (OffersVisitToStrangers()) {
        popup->Set(m_User, CoopHouseBehaviour::UserRoles::Visitor, {}, {}, rect, true);
    } else {
        popup->CloseWindow(false);
    }
}

void CoopInfoMemberRowUIBehaviour::OnDestroy() {
    // The player record must let go of the row's texts and avatar before they are destroyed with
    // it.
    Unbind();
    m_Subscriptions.clear();
    ScrollRectElementUIBehaviour::OnDestroy();
}
