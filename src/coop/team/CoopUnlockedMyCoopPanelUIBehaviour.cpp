/*
 * Shows one co-op and carries out joining, requesting, withdrawing and leaving. Set loads the
 * record if needed and passes it to SetBase, which works out the viewer's role and from it the
 * buttons. A button press goes through its checks, sometimes a question, to a server request, and
 * the answer handler updates the local records before it refreshes the panel, the window and the
 * house. `m_IsWaitingServer` allows one join or leave at a time, and `m_LatestRequestCoopId`
 * decides which overlapping load may fill the panel.
 */
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/UserData.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using coop_team::MyEscapedName;
using coop_team::OverDialog;
using coop_team::Refused;
using coop_team::Window;
using Roles = CoopHouseBehaviour::UserRoles;
using Tab = CoopUnlockedUIBehaviour::SelectedTab;

constexpr float kWideButton = 360.0f;
constexpr float kButton = 240.0f;
constexpr float kButtonHeight = 70.0f;

void ShowControl(engine::Component* control, bool shown) { BuiltInLook::SetShown(control, shown); }

void SizeButton(engine::Button* button, float width) {
    if (button == nullptr) {
        return;
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(button->gameObject())) {
        rect->SetSizeDelta({width, kButtonHeight});
    }
    // The face and the caption follow the button's width.
    for (engine::RectTransform* part : button->gameObject().GetComponentsInChildren<engine::RectTransform>(true)) {
        // The search also returns the button's own rect, which is already sized and is passed over
        // here.
        if (&part->gameObject() != &button->gameObject()) {
            // The caption is inset from the face: a 240 wide button gets a 220 by 58 caption, a
            // 360 wide one 340 by 58.
            const bool caption = part->gameObject().name() == "Caption";
            part->SetSizeDelta({caption ? width - 20.0f : width, caption ? kButtonHeight - 12.0f : kButtonHeight});
        }
    }
}

void ShowOverDialog(MessageDialogUIBehaviour& dialog) {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(dialog.gameObject().name());
    }
}

// A question over the window: yes runs `onYes`, no leaves everything as it was.
void Ask(const std::string& description, std::function<void()> onYes) {
    MessageDialogUIBehaviour* dialog = OverDialog();
    // Without a dialog the question is not asked and `onYes` does not run, so the action is
    // dropped rather than carried out unconfirmed.
    if (dialog == nullptr) {
        return;
    }
    dialog->Set({}, description, LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_YES"),
                LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_NO"), std::move(onYes), {}, {}, true, {}, {},
                32, false);
    ShowOverDialog(*dialog);
}

void Notify(const std::string& description) {
    MessageDialogUIBehaviour* dialog = OverDialog();
    if (dialog == nullptr) {
        return;
    }
    dialog->Set({}, description, LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"), {}, {}, {}, {}, true,
                {}, {}, 44, false);
    ShowOverDialog(*dialog);
}

// The house's side of a join or a leave: its look, and its records of when
// the player joined and left, by which a profile without the co-op after the
// player's own leave is no kick.
void HouseAfterMembershipChange() {
    if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
        house->UpdateHouseState();
    }
}
// The pier's cup and reward shield follow the membership: a join or a leave
// lets the event check its state again, as the inbox's accept does.
void EventAfterMembershipChange() {
    if (CoopEventBehaviour::data) {
        CoopEventBehaviour::data->CurrentEventState();
    }
}
// The three records belong to different moments: JoinToCoop follows an accepted join,
// PrepareLeaveFromCoop the sending of a leave, and LeaveFromCoop an answer that did not refuse it.
void HouseJoined() { CoopHouseBehaviour::Data::JoinToCoop(); }
void HouseLeaveSent() { CoopHouseBehaviour::Data::PrepareLeaveFromCoop(); }
void HouseLeft(int coopId) { CoopHouseBehaviour::Data::LeaveFromCoop(coopId); }

const std::shared_ptr<CoopHouseBehaviour::Data>& Membership() { return CoopHouseBehaviour::data; }

}  // namespace

CoopUnlockedMyCoopPanelUIBehaviour::UserPtr CoopUnlockedMyCoopPanelUIBehaviour::m_CoopUser() {
    const auto& data = Membership();
    return data != nullptr ? data->CurrentCoopUser() : nullptr;
}

void CoopUnlockedMyCoopPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(languageTitleText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_STATIC_LANGUAGE_TEXT"));
    BuiltInLook::SetText(typeTitleText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_STATIC_TYPE_TEXT"));
    BuiltInLook::SetText(memberCountTitleText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_STATIC_COUNT_TEXT"));
    if (editButton) {
        BuiltInLook::SetText(editButton->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_EDIT_BUTTON"));
    }
    // The join and leave captions are kept because SetBase rewrites them for every co-op shown;
    // the edit caption is written once here.
    if (joinButton) {
        m_JoinButtonText = joinButton->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    if (leaveButton) {
        m_LeaveButtonText = leaveButton->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    // Texts may be written again on a later call, but the handlers are wired once. A second
    // subscription would run the action twice for a single click.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // Handlers hold this reference and ask it for the panel when they run, so a click or an answer
    // that arrives after the panel is gone does nothing.
    const engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self(this);
    const auto on = [this, self](engine::Button* button, void (CoopUnlockedMyCoopPanelUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get()) {
                    (panel->*action)();
                }
            }));
        }
    };
    on(editButton.Get(), &CoopUnlockedMyCoopPanelUIBehaviour::EditCoop);
    on(leaveButton.Get(), &CoopUnlockedMyCoopPanelUIBehaviour::LeaveCoop);
    on(joinButton.Get(), &CoopUnlockedMyCoopPanelUIBehaviour::JoinToCoop);
    on(backButton.Get(), &CoopUnlockedMyCoopPanelUIBehaviour::BackClick);
    if (ScrollRectUIBehaviour* list = membersScrollRect.Get()) {
        const auto down = [self](const engine::PointerEventData&) {
            if (CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get()) {
                panel->OnPointerDown();
            }
        };
        // Dragging and pressing the member list do the same thing: they close the member popup.
        list->DragAction = down;
        list->OnPointerDownAction = down;
        if (!list->isInited()) {
            list->Initialize();
        }
    }
}

void CoopUnlockedMyCoopPanelUIBehaviour::Set(CoopPtr coopData, Action back, bool skipCheck, bool isChangeSelectedTab,
                                             CoopUnlockedUIBehaviour::SelectedTab newTab,
                                             bool dontScrollMembersToStart) {
    // A null co-op has nothing to load, so it takes the direct path too and SetBase shows the
    // panel without one.
    if (skipCheck || coopData == nullptr) {
        SetBase(coopData, std::move(back), dontScrollMembersToStart);
        if (isChangeSelectedTab) {
            if (CoopUnlockedUIBehaviour* window = Window()) {
                window->selectedTab(newTab);
            }
        }
        return;
    }
    // Marks whose load may fill the panel. If co-op 5 is requested and then 8, the callback for 5
    // finds 8 here and gives up, whichever load ends first. The winner puts back 0, so a second
    // callback for the same co-op finds no match and stops as well.
    m_LatestRequestCoopId = coopData->coopId;
    if (isChangeSelectedTab) {
        if (CoopUnlockedUIBehaviour* window = Window()) {
            window->selectedTab(Tab::Loading);
        }
    }
    const engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self(this);
    // Held weakly, so this callback does not keep the record alive while it loads; if the record
    // is gone by then, the lock fails and nothing is shown.
    const std::weak_ptr<CoopHouseBehaviour::CoopData> weak = coopData;
    coopData->CheckToLoadDataAndCallback(
        [self, weak, back = std::move(back), isChangeSelectedTab, newTab, dontScrollMembersToStart] {
            CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get();
            const auto coop = weak.lock();
            // A later request won: its own callback fills the panel.
            if (panel == nullptr || coop == nullptr || coop->coopId != panel->m_LatestRequestCoopId) {
                return;
            }
            panel->SetBase(coop, back, dontScrollMembersToStart);
            CoopUnlockedUIBehaviour* window = Window();
            // The tab changes only if it still shows Loading. A player who moved to another tab
            // meanwhile is not pulled back.
            if (isChangeSelectedTab && window != nullptr && window->selectedTab() == Tab::Loading) {
                window->selectedTab(newTab);
            }
            panel->m_LatestRequestCoopId = 0;
        },
        false, false);
}

void CoopUnlockedMyCoopPanelUIBehaviour::SetBase(CoopPtr coopData, Action back, bool dontScrollMembersToStart) {
    m_CoopData = std::move(coopData);
    backCallback = std::move(back);
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->ResetParams();
    }
    const CoopHouseBehaviour::CoopData* coop = m_CoopData.get();
    const auto& data = Membership();
    const UserPtr me = m_CoopUser();
    if (coop != nullptr) {
        if (engine::Image* logo = logoImage.Get()) {
            const auto sprite = coop->logo.sprite();
            if (MainManagerSprites::IsRealSprite(sprite)) {
                logo->SetSprite(sprite);
                logo->SetPreserveAspect(true);
            }
        }
        BuiltInLook::SetText(coopTitleText.Get(), TextUtil::RemoveEmoji(coop->title));
        BuiltInLook::SetText(coopDescriptionText.Get(), TextUtil::RemoveEmoji(coop->description));
        BuiltInLook::SetText(minLevelText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_LEVEL_TEXT",
                                                                              std::to_string(coop->minLevel)));
        if (coop->language) {
            BuiltInLook::SetText(languageValueText.Get(), coop->language->title());
        }
        if (coop->inviteType) {
            BuiltInLook::SetText(typeValueText.Get(), coop->inviteType->title());
        }
    }
    const int count = coop != nullptr ? coop->memberCount() : 0;
    // A count of 0 leaves the waiting image as it was, since the members may not have arrived yet.
    if (count > 0) {
        SetLoadingStatus(false);
    }
    WriteMemberCount();

    const bool ownCoop = coop != nullptr && data != nullptr && data->HasCoop() && data->coopId == coop->coopId;
    const bool hasCoop = data != nullptr && data->HasCoop();
    // The role counts only inside the player's own co-op. An owner of co-op 5 who looks at co-op 8
    // is a visitor there and gets no edit button.
    m_ViewerRole = ownCoop && me != nullptr ? me->roleType() : Roles::Visitor;
    const bool visitor = m_ViewerRole == Roles::Visitor;
    // Pending means the request was made to this very co-op. A request to another one leaves the
    // join button possible here, and JoinToCoop then asks about replacing it.
    const bool pending = coop != nullptr && !hasCoop && visitor && me != nullptr &&
                         me->requestedCoopId() == coop->coopId;
    const bool locked = coop != nullptr && coop->inviteType &&
                        coop->inviteType->type == CoopHouseBehaviour::InviteTypes::Locked;
    // Both open and locked co-ops can be joined from here, a locked one by request; a private one
    // cannot. A co-op whose invite type is missing counts as neither locked nor joinable.
    const bool open_to_join = coop != nullptr && coop->inviteType &&
                              coop->inviteType->type != CoopHouseBehaviour::InviteTypes::Private;
    const int most = CoopHouseBehaviour::info() ? CoopHouseBehaviour::info()->maxMemberCount : 30;
    ShowControl(editButton.Get(), m_ViewerRole == Roles::Owner);
    // One button serves two purposes: leaving the own co-op and withdrawing a pending request. The
    // caption set below tells them apart.
    ShowControl(leaveButton.Get(), ownCoop || pending);
    ShowControl(backButton.Get(), static_cast<bool>(backCallback));
    // With a minimum level of 10 and room for 30, a level 10 player sees the button at 29 members,
    // while level 9 or 30 members hides it. JoinToCoop does not repeat the type, level and seat
    // tests on its direct path, so it relies on this line.
    ShowControl(joinButton.Get(), coop != nullptr && !hasCoop && visitor && !pending && open_to_join &&
                               ProfileManager::level() >= coop->minLevel && count < most);

    // Comes after `m_ViewerRole` is set, so whatever reads viewerRole() while the list is refilled
    // gets the role for this co-op and not for the one before.
    ShowMemberList(dontScrollMembersToStart);

    // A visitor to a locked co-op gets the wide size for both buttons, so it does not change when
    // the join button gives way to the withdraw button.
    const float width = visitor && locked ? kWideButton : kButton;
    SizeButton(joinButton.Get(), width);
    SizeButton(leaveButton.Get(), width);
    BuiltInLook::SetText(m_JoinButtonText.Get(),
                         LocalizationManager::GetText(locked ? "COOP_WINDOW_COOP_INFO_REQUEST_BUTTON"
                                                             : "COOP_WINDOW_COOP_INFO_JOIN_BUTTON"));
    BuiltInLook::SetText(m_LeaveButtonText.Get(),
                         LocalizationManager::GetText(pending ? "COOP_WINDOW_COOP_INFO_REQUEST_DECLINE_BUTTON"
                                                              : "COOP_WINDOW_COOP_INFO_LEAVE_BUTTON"));
}

void CoopUnlockedMyCoopPanelUIBehaviour::ShowMemberList(bool dontScrollToStart) {
    // The sorted members are stored first and the list is given their count, so its indices match
    // mainScrollRectUserList().
    m_MainScrollRectUserList = m_CoopData != nullptr ? m_CoopData->SortedMembers() : std::vector<UserPtr>{};
    ScrollRectUIBehaviour* list = membersScrollRect.Get();
    if (list == nullptr) {
        return;
    }
    if (!list->isInited()) {
        list->Initialize();
    }
    // The flag belongs to the list and is changed for this one refill only, then put back. The
    // position is kept only if the list already had rows; a first fill starts at the top even when
    // the caller asked to keep the place.
    const bool before = list->dontScrollToStartOnReset;
    list->dontScrollToStartOnReset = dontScrollToStart && list->realElementsCount() > 0;
    list->realElementsCount(static_cast<int>(m_MainScrollRectUserList.size()));
    list->dontScrollToStartOnReset = before;
}

void CoopUnlockedMyCoopPanelUIBehaviour::WriteMemberCount() {
    const int count = m_CoopData != nullptr ? m_CoopData->memberCount() : 0;
    const int most = CoopHouseBehaviour::info() ? CoopHouseBehaviour::info()->maxMemberCount : 30;
    BuiltInLook::SetText(memberCountValueText.Get(), LocalizationManager::GetText("COOP_WINDOW_COOP_INFO_COUNT_TEXT",
                                                                                  std::to_string(count),
                                                                                  std::to_string(most)));
}

void CoopUnlockedMyCoopPanelUIBehaviour::UpdateList(int coopId, bool dontScrollToStart) {
    // Updates for a co-op that is not on screen, or whose members are not loaded, are ignored. The
    // role and the buttons stay as the last SetBase left them; a change that affects those has to
    // go through Set.
    if (m_CoopData == nullptr || m_CoopData->coopId != coopId || !m_CoopData->memberList) {
        return;
    }
    ShowMemberList(dontScrollToStart);
    if (m_CoopData->memberCount() > 0) {
        SetLoadingStatus(false);
    }
    WriteMemberCount();
}

void CoopUnlockedMyCoopPanelUIBehaviour::UpdatePanelOnline(int coopId) {
    if (m_CoopData != nullptr && m_CoopData->coopId == coopId) {
        // Goes through the loading path with the same back action and scroll position. Tab::None
        // is not used, because the tab change is switched off.
        Set(m_CoopData, backCallback, false, false, Tab::None, true);
    }
}

void CoopUnlockedMyCoopPanelUIBehaviour::UpdatePanel(Action back) {
    // Unlike UpdatePanelOnline it replaces the back action, lets the list return to the start, and
    // works without a shown co-op as well.
    Set(m_CoopData, std::move(back), false, false, Tab::None, false);
}

void CoopUnlockedMyCoopPanelUIBehaviour::SetLoadingStatus(bool status) {
    // The list and the waiting image are opposites: exactly one of them is meant to be active
    // after this call.
    if (engine::GameObject* list = listGameObject.Get()) {
        list->SetActive(!status);
    }
    if (engine::GameObject* waiting = waitListImage.Get()) {
        waiting->SetActive(status);
    }
}

void CoopUnlockedMyCoopPanelUIBehaviour::JoinToCoop() {
    const auto& data = Membership();
    if (m_CoopData == nullptr || m_IsWaitingServer || (data != nullptr && data->HasCoop())) {
        return;
    }
    const UserPtr me = m_CoopUser();
    const int requested = me != nullptr ? me->requestedCoopId() : 0;
    // A player has one request at a time. With a request to co-op 5 pending, joining 8 asks first
    // whether to replace it; with none pending, or one to this same co-op, the join is sent at
    // once.
    if (requested > 0 && requested != m_CoopData->coopId) {
        const auto before = CoopHouseBehaviour::CoopData::GetCoopData(requested);
        const std::string title = before != nullptr ? before->title : std::string();
        const engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self(this);
        Ask(LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_TO_JOIN_TO_COOP", title),
            [self] {
                if (CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get()) {
                    panel->OnAcceptRequestToJoin();
                }
            });
        return;
    }
    SendJoin();
}

void CoopUnlockedMyCoopPanelUIBehaviour::OnAcceptRequestToJoin() {
    const auto& data = Membership();
    // Everything is checked again, because the dialog may have stood open for a while: the player
    // can have joined a co-op, or this one can have filled up or changed its type or minimum
    // level.
    if (m_CoopData == nullptr || m_IsWaitingServer || (data != nullptr && data->HasCoop())) {
        return;
    }
    const auto& type = m_CoopData->inviteType;
    if (!type || type->type == CoopHouseBehaviour::InviteTypes::Private) {
        return;
    }
    const int most = CoopHouseBehaviour::info() ? CoopHouseBehaviour::info()->maxMemberCount : 30;
    if (ProfileManager::level() < m_CoopData->minLevel || m_CoopData->memberCount() >= most) {
        return;
    }
    SendJoin();
}

void CoopUnlockedMyCoopPanelUIBehaviour::SendJoin() {
    // Set before the call so that an answer, however soon it comes, clears it afterwards. Callers
    // must have made sure that `m_CoopData` is not null.
    m_IsWaitingServer = true;
    const engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self(this);
    WWWManager::Singleton().Coop_JoinToCoop(m_CoopData->coopId, [self](const engine::JSONNode& answer) {
        if (CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get()) {
            panel->OnJoinToCoop(answer);
        }
    });
}

void CoopUnlockedMyCoopPanelUIBehaviour::OnJoinToCoop(const engine::JSONNode& answer) {
    // Cleared before any return, so the buttons work again whatever the answer was.
    m_IsWaitingServer = false;
    const CoopPtr coop = m_CoopData;
    if (coop == nullptr) {
        return;
    }
    const auto& data = Membership();
    const UserPtr me = m_CoopUser();
    // The type is tested first because the answer may not be an object. A full co-op gets its own
    // message and then takes the same path as any other refusal.
    const bool full = answer.IsObject() && answer["error"].Value() == "limit reached";
    if (full) {
        Notify(LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL"));
    }
    // A join the server turned down (a full co-op among them) joins nothing,
    // records no request and tells the co-op nothing; the record is read
    // again, bypassing the cache, so the header and buttons show where things
    // stand. No answer at all is a resent copy the server had carried out.
    if (Refused(answer)) {
        ReloadShown(coop);
        return;
    }
    const bool open = coop->inviteType && coop->inviteType->type == CoopHouseBehaviour::InviteTypes::Open;
    // For a co-op that is not open, success means the request was lodged, not that the player is
    // in. The request and the waiting role are noted locally, and the answer's profile data is
    // applied after them.
    if (!open) {
        if (me != nullptr) {
            me->requestedCoopId(coop->coopId);
            me->roleRaw = CoopHouseBehaviour::UserRole::SnameOf(CoopHouseBehaviour::UserRoles::Waiting);
        }
        CoopHouseBehaviour::UpdateProfileData(answer);
        if (data != nullptr) {
            data->SyncFromCoopUser();
        }
        Set(coop, backCallback, false, false, Tab::None, false);
        return;
    }
    CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
    const std::string& uid = WWWManager::myUID();
    CoopHouseBehaviour::CoopData::AddUserToCoop(coop->coopId, uid, CoopHouseBehaviour::UserRoles::Member);
    // An answer without an object carries no profile to apply, so the membership is written by
    // hand. Either way the user record must be up to date before SyncFromCoopUser copies from it.
    if (answer.IsObject()) {
        CoopHouseBehaviour::UpdateProfileData(answer);
    } else if (me != nullptr) {
        me->coopId = coop->coopId;
        me->roleRaw = "member";
    }
    if (data != nullptr) {
        data->SyncFromCoopUser();
    }
    if (CoopUnlockedUIBehaviour* window = Window()) {
        window->ReturnFromJoinToCoopPanel();
    }
    HouseAfterMembershipChange();
    if (CoopHouseBehaviour::info()) {
        CoopHouseBehaviour::Info::SetTaskJoinCoop();
    }
    EventAfterMembershipChange();
    // Announced only on this path, after the local records show the player as a member; a mere
    // request sends no join command.
    CoopHouseBehaviour::SendCommand("join", {uid, MyEscapedName(), std::to_string(coop->coopId)});
    HouseJoined();
}

void CoopUnlockedMyCoopPanelUIBehaviour::ReloadShown(const CoopPtr& coop) {
    const engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self(this);
    // Shares the marker with Set, so a reload gives way if another co-op is requested before it
    // ends. It keeps the back action and the scroll position and does not touch the tab.
    m_LatestRequestCoopId = coop->coopId;
    coop->CheckToLoadDataAndCallback(
        [self, coop] {
            CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get();
            if (panel != nullptr && panel->m_LatestRequestCoopId == coop->coopId) {
                panel->SetBase(coop, panel->backCallback, true);
                panel->m_LatestRequestCoopId = 0;
            }
        },
        true, true);
}

void CoopUnlockedMyCoopPanelUIBehaviour::LeaveCoop() {
    if (m_IsWaitingServer || m_CoopData == nullptr) {
        return;
    }
    const auto& data = Membership();
    const bool own = data != nullptr && data->HasCoop() && data->coopId == m_CoopData->coopId;
    // Withdrawing a request needs no confirmation; leaving the own co-op does.
    if (!own) {
        OnAcceptLeaveCoop();
        return;
    }
    const engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self(this);
    Ask(LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_LEAVE_COOP"), [self] {
        if (CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get()) {
            panel->OnAcceptLeaveCoop();
        }
    });
}

void CoopUnlockedMyCoopPanelUIBehaviour::OnAcceptLeaveCoop() {
    if (m_IsWaitingServer || m_CoopData == nullptr) {
        // Tested again because this also runs from the dialog, after time has passed since
        // LeaveCoop made the same check.
        return;
    }
    m_IsWaitingServer = true;
    // The co-op is handed over as an argument, so the routine leaves the one that was confirmed
    // even if the panel shows another by the time its pause ends.
    m_LeaveRoutine = StartRoutine(LeaveRoutine(engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour>(this), m_CoopData));
}

// The parameters are taken by value because the routine goes on after the caller has returned;
// references to the caller's temporaries would be dead after the wait. It works through `self` and
// not through `this`.
engine::Routine CoopUnlockedMyCoopPanelUIBehaviour::LeaveRoutine(engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self,
                                                                 CoopPtr coop) {
    const auto& data = Membership();
    // Settled before the wait. A withdrawn request is not the player's own co-op, so it sends no
    // leave message and skips the pause.
    const bool own = data != nullptr && data->HasCoop() && data->coopId == coop->coopId;
    const auto& info = CoopHouseBehaviour::info();
    // The message goes out before the leave request, with a pause of the configured seconds
    // between them. If the info is not loaded the message is still sent, but the request follows
    // at once.
    if (own && (!info || info->sendMessageAfterLeaveCoop)) {
        CoopHouseBehaviour::SendCommand("leave", {WWWManager::myUID(), MyEscapedName()});
        if (info && info->requestLeaveCoopPause > 0) {
            co_await engine::WaitForSeconds(info->requestLeaveCoopPause);
            // The panel may have been destroyed during the wait, so it is tested before the
            // routine goes on.
            if (!self) {
                co_return;
            }
        }
    }
    WWWManager::Singleton().Coop_LeaveCoop(coop->coopId, [self](const engine::JSONNode& answer, int coopId) {
        if (CoopUnlockedMyCoopPanelUIBehaviour* panel = self.Get()) {
            panel->OnLeaveCoop(answer, coopId);
        }
    });
    HouseLeaveSent();
}

void CoopUnlockedMyCoopPanelUIBehaviour::OnLeaveCoop(const engine::JSONNode& answer, int coopId) {
    m_IsWaitingServer = false;
    // The server kept the player: nothing is taken from the co-op here, and
    // the record is read again so the tab shows where things stand. No answer
    // at all is a resent copy the server had carried out.
    if (Refused(answer)) {
        if (m_CoopData != nullptr) {
            ReloadShown(m_CoopData);
        }
        return;
    }
    const auto& data = Membership();
    const UserPtr me = m_CoopUser();
    const CoopPtr coop = m_CoopData;
    // Must be worked out before the steps below, which take the player out of the member list and
    // update the profile. An owner alone in the list (size 1) takes the co-op with him; with a
    // second member it stays.
    const bool removed = me != nullptr && me->roleType() == Roles::Owner && coop != nullptr &&
                         coop->memberList && coop->memberList->size() == 1;
    CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
    if (coop != nullptr) {
        CoopHouseBehaviour::CoopData::RemoveUserFromCoop(coop->coopId, WWWManager::myUID());
        // The same answer also serves a withdrawn request, whose id is cleared here so that
        // SetBase no longer treats this co-op as pending.
        if (me != nullptr && me->requestedCoopId() == coop->coopId) {
            me->requestedCoopId(0);
        }
    }
    CoopHouseBehaviour::UpdateProfileData(answer);
    if (data != nullptr) {
        data->SyncFromCoopUser();
    }
    // Shown with the updated records, so the player now appears as a visitor, and with an empty
    // back action, which hides the back button.
    Set(coop, {}, false, false, Tab::None, false);
    if (removed && coop != nullptr) {
        // Must come before UpdateInboxIndicator below, since the inbox leaves out co-ops marked as
        // removed.
        coop->isRemoved = true;
    }
    if (CoopUnlockedUIBehaviour* window = Window()) {
        if (removed) {
            window->ReturnFromRemoveCoopPanel();
        } else {
            window->ReturnFromLeaveCoopPanel();
        }
        // The inbox lists different things with and without a co-op, so its badge has to be
        // counted again after the membership changed.
        window->UpdateInboxIndicator();
    }
    HouseAfterMembershipChange();
    EventAfterMembershipChange();
    HouseLeft(coopId);
}

void CoopUnlockedMyCoopPanelUIBehaviour::EditCoop() {
    if (CoopUnlockedUIBehaviour* window = Window()) {
        window->ShowEditCoopPanel();
    }
}

void CoopUnlockedMyCoopPanelUIBehaviour::BackClick() {
    if (backCallback) {
        // An empty action falls back to the search tab. SetBase hides the button in that case, so
        // this serves calls that do not come from a visible button.
        backCallback();
    } else if (CoopUnlockedUIBehaviour* window = Window()) {
        window->selectedTab(Tab::Search);
    }
}

void CoopUnlockedMyCoopPanelUIBehaviour::OnKickUserFromPopup() {
    const auto& data = Membership();
    if (data != nullptr) {
        // The id is that of the player's own co-op, so UpdateList does nothing if the panel shows
        // another one. The scroll position is kept.
        UpdateList(data->coopId, true);
    }
}

void CoopUnlockedMyCoopPanelUIBehaviour::OnPointerDown() {
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->CloseWindow(true);
    }
}
