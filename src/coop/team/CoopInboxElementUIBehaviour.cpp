#include "src/coop/team/CoopInboxElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using coop_team::MyEscapedName;
using coop_team::OverDialog;
using coop_team::Refused;
using coop_team::Window;
using Type = CoopHouseBehaviour::InboxType;
using Tab = CoopUnlockedUIBehaviour::SelectedTab;
using EventTab = CoopEventUIBehaviour::SelectedTab;

constexpr float kDescriptionX = 20.0f;
constexpr float kDescriptionWidth = 740.0f;

bool Full(const engine::JSONNode& answer) { return answer.IsObject() && answer["error"].Value() == "limit reached"; }

void RefreshBadge() {
    if (CoopUnlockedUIBehaviour* window = Window()) {
        window->UpdateInboxIndicator();
    }
}

void ShowDialog(MessageDialogUIBehaviour& dialog) {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(dialog.gameObject().name());
    }
}

void NotifyFull() {
    if (MessageDialogUIBehaviour* dialog = OverDialog()) {
        dialog->Set({}, LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL"),
                    LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"), {}, {}, {}, {}, true, {}, {}, 44,
                    false);
        ShowDialog(*dialog);
    }
}

// The co-op read again, bypassing the cache, and then the badge: the entry
// stays or goes by the member count the server holds.
void ReloadThenRefresh(const CoopHouseBehaviour::CoopDataPtr& coop) {
    if (coop == nullptr) {
        RefreshBadge();
        return;
    }
    coop->CheckToLoadDataAndCallback([] { RefreshBadge(); }, true, true);
}

std::string UserName(const std::string& uid) {
    const auto record = MainManager::UserData::GetUserData(uid);
    return record ? record->username() : std::string();
}

void Place(engine::Component* control, float x, std::optional<float> width) {
    engine::RectTransform* rect = control != nullptr ? engine::RectTransform::Of(control->gameObject()) : nullptr;
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    if (width) {
        rect->SetSizeDelta({*width, rect->sizeDelta().y});
    }
}

void Caption(engine::Text* text, const char* key) { BuiltInLook::SetText(text, LocalizationManager::GetText(key)); }

}  // namespace

CoopInboxElementUIBehaviour::CoopDataPtr CoopInboxElementUIBehaviour::m_CoopData() {
    const auto& data = CoopHouseBehaviour::data;
    return data != nullptr && data->HasCoop() ? data->CurrentCoop() : nullptr;
}

CoopInboxElementUIBehaviour::UserPtr CoopInboxElementUIBehaviour::m_CoopUser() {
    const auto& data = CoopHouseBehaviour::data;
    return data != nullptr ? data->CurrentCoopUser() : nullptr;
}

CoopUnlockedInboxPanelUIBehaviour* CoopInboxElementUIBehaviour::m_ParentPanel() {
    CoopUnlockedUIBehaviour* window = Window();
    return window != nullptr ? window->inboxPanel.Get() : nullptr;
}

bool CoopInboxElementUIBehaviour::m_IsInvite() const {
    return m_InboxItem != nullptr && m_InboxItem->type == Type::InviteToCoop && m_InboxItem->coop() != nullptr;
}
bool CoopInboxElementUIBehaviour::m_IsRequest() const {
    return m_InboxItem != nullptr && m_InboxItem->type == Type::RequestJoinToCoop && m_InboxItem->user() != nullptr;
}
bool CoopInboxElementUIBehaviour::m_IsEventAnnouncement() const {
    return m_InboxItem != nullptr && m_InboxItem->type == Type::CoopEventAnnounce;
}
bool CoopInboxElementUIBehaviour::m_IsEventReward() const {
    return m_InboxItem != nullptr && m_InboxItem->type == Type::CoopEventRewards;
}

void CoopInboxElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    if (!m_Subscriptions.empty()) {
        return;
    }
    const engine::Ref<CoopInboxElementUIBehaviour> self(this);
    const auto on = [this, self](engine::Button* button, void (CoopInboxElementUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (CoopInboxElementUIBehaviour* row = self.Get()) {
                    (row->*action)();
                }
            }));
        }
    };
    on(visitButton.Get(), &CoopInboxElementUIBehaviour::OnVisitClick);
    on(acceptButton.Get(), &CoopInboxElementUIBehaviour::OnAcceptClick);
    on(declineButton.Get(), &CoopInboxElementUIBehaviour::OnDeclineClick);
    on(rowButton.Get(), &CoopInboxElementUIBehaviour::OnRowClick);
    Caption(declineButtonText.Get(), "COOP_WINDOW_INBOX_NODE_DECLINE_BUTTON");
}

void CoopInboxElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    isOnVisit = false;
    const CoopUnlockedInboxPanelUIBehaviour* panel = m_ParentPanel();
    const int index = realNumber();
    InboxItemPtr item;
    if (panel != nullptr && index >= 0 && index < static_cast<int>(panel->inboxList.size())) {
        item = panel->inboxList[static_cast<std::size_t>(index)];
    }
    Show(std::move(item));
}

void CoopInboxElementUIBehaviour::ClearUser() {
    if (m_ShownUser != nullptr) {
        if (const auto record = MainManager::UserData::GetUserData(m_ShownUser->uid)) {
            record->UnsetUserDataFromUI(nameText.Get(), iconUser.Get(), nullptr, levelText.Get());
        }
        m_ShownUser.reset();
    }
}

void CoopInboxElementUIBehaviour::Show(InboxItemPtr item) {
    ClearUser();
    m_InboxItem = std::move(item);
    const bool invite = m_IsInvite();
    const bool request = m_IsRequest();
    const bool announcement = m_IsEventAnnouncement();
    const bool reward = m_IsEventReward();
    BuiltInLook::SetShown(iconCoop.Get(), invite);
    BuiltInLook::SetShown(iconUser.Get(), request);
    if (engine::GameObject* level = levelPanel.Get()) {
        level->SetActive(request);
    }
    BuiltInLook::SetShown(nameText.Get(), request);
    BuiltInLook::SetShown(descText.Get(), invite || announcement || reward);
    BuiltInLook::SetShown(acceptButton.Get(), invite || request);
    BuiltInLook::SetShown(declineButton.Get(), invite || request);
    BuiltInLook::SetShown(visitButton.Get(), invite || request || reward);
    float visitX = -110.0f;
    float descX = kDescriptionX;
    float descWidth = kDescriptionWidth;
    if (invite) {
        const CoopDataPtr coop = m_InboxItem->coop();
        Caption(acceptButtonText.Get(), "COOP_WINDOW_INBOX_NODE_ACCEPT_INVITE_BUTTON");
        Caption(visitButtonText.Get(), "COOP_WINDOW_INBOX_NODE_SHOW_COOP_BUTTON");
        BuiltInLook::SetText(descText.Get(),
                             LocalizationManager::GetText("COOP_WINDOW_INBOX_NODE_INVITE_TO_COOP_DESC", coop->title));
        if (engine::Image* logo = iconCoop.Get()) {
            const auto sprite = coop->logo.sprite();
            if (MainManagerSprites::IsRealSprite(sprite)) {
                logo->SetSprite(sprite);
                logo->SetPreserveAspect(true);
            }
        }
        visitX = -430.0f;
        descX = 130.0f;
    } else if (request) {
        Caption(acceptButtonText.Get(), "COOP_WINDOW_INBOX_NODE_ACCEPT_JOIN_BUTTON");
        Caption(visitButtonText.Get(), "COOP_WINDOW_INBOX_NODE_VISIT_BUTTON");
        m_ShownUser = m_InboxItem->user();
        if (const auto record = MainManager::UserData::GetUserData(m_ShownUser->uid)) {
            record->SetUserDataToUI(nameText.Get(), iconUser.Get(), nullptr, levelText.Get(), {},
                                    std::string("COOP_WINDOW_INBOX_NODE_REQUEST_TO_JOIN_DESC"));
        }
        visitX = -430.0f;
    } else if (announcement) {
        BuiltInLook::SetText(descText.Get(), LocalizationManager::GetText("COOP_WINDOW_INBOX_NODE_EVENT_ANNOUNCEMENT_DESC"));
        descWidth = 1370.0f;
    } else if (reward) {
        Caption(visitButtonText.Get(), "COOP_WINDOW_INBOX_NODE_SHOW_BUTTON");
        descWidth = 1160.0f;
        RefreshRewardText();
    }
    Place(visitButton.Get(), visitX, std::nullopt);
    Place(descText.Get(), descX, descWidth);
}

void CoopInboxElementUIBehaviour::RefreshRewardText() {
    const CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
    const double left = pier != nullptr ? pier->hideTimeLeft : 0.0;
    const std::string text = LocalizationManager::GetText("COOP_WINDOW_INBOX_NODE_EVENT_REWARD_DESC",
                                                          MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    if (engine::Text* desc = descText.Get(); desc != nullptr && desc->text() != text) {
        BuiltInLook::SetText(desc, text);
    }
}

void CoopInboxElementUIBehaviour::Update() {
    if (m_IsEventReward()) {
        RefreshRewardText();
    }
}

void CoopInboxElementUIBehaviour::OnVisitClick() {
    if (m_IsInvite()) {
        CoopUnlockedUIBehaviour* window = Window();
        CoopUnlockedMyCoopPanelUIBehaviour* details = window != nullptr ? window->myCoopPanel.Get() : nullptr;
        if (details != nullptr) {
            const engine::Ref<CoopUnlockedUIBehaviour> back(window);
            details->Set(m_InboxItem->coop(),
                         [back] {
                             if (CoopUnlockedUIBehaviour* w = back.Get()) {
                                 w->ReturnToInboxFromCoopDetailsPanel();
                             }
                         },
                         false, true, Tab::Details, false);
        }
    } else if (m_IsRequest()) {
        Visit();
    } else if (m_IsEventAnnouncement()) {
        ShowCoopEventUI();
    } else if (m_IsEventReward()) {
        EventTab tab = EventTab::None;
        switch (CoopEventBehaviour::rewardState()) {
            case CoopEventBehaviour::RewardState::Milestone:
                tab = EventTab::MilestoneRewards;
                break;
            case CoopEventBehaviour::RewardState::Event: {
                // The ranking reward still waits for its collect answer:
                // the milestones come first meanwhile.
                const CoopEventUIBehaviour* eventWindow = CoopEventUIBehaviour::Current();
                const CoopEventLadderRewardPanelUIBehaviour* ranking =
                    eventWindow != nullptr ? eventWindow->eventRankingRewardPanel.Get() : nullptr;
                tab = ranking != nullptr && ranking->isWaitCollectRewardResponse ? EventTab::MilestoneRewards
                                                                                 : EventTab::EventRankingReward;
                break;
            }
            case CoopEventBehaviour::RewardState::World:
                tab = EventTab::WorldRankingReward;
                break;
            default:
                break;
        }
        MainManager::block_curtain_hide = true;
        if (CoopUnlockedUIBehaviour* window = Window(); window != nullptr && window->baseUI) {
            window->baseUI->Hide();
        }
        CoopEventUIBehaviour::Show(tab);
    }
}

void CoopInboxElementUIBehaviour::Visit() {
    if (isOnVisit || !m_IsRequest()) {
        return;
    }
    isOnVisit = true;
    const engine::Ref<CoopInboxElementUIBehaviour> self(this);
    const std::string uid = m_InboxItem->requestFromUid;
    const auto visit = [self, uid] {
        if (CoopInboxElementUIBehaviour* row = self.Get()) {
            row->VisitHandler();
        } else if (MainManager* main = MainManager::Singleton()) {
            main->StartVisitingPlayer(uid, false);
        }
    };
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0, visit);
    } else {
        visit();
    }
}

void CoopInboxElementUIBehaviour::VisitHandler() {
    if (m_InboxItem == nullptr) {
        return;
    }
    if (MainManager* main = MainManager::Singleton()) {
        main->StartVisitingPlayer(m_InboxItem->requestFromUid, false);
    }
}

void CoopInboxElementUIBehaviour::ShowCoopEventUI() {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0, [] { TutorialManager::ShowHelp(std::string("outmap_coop_event")); });
    } else {
        TutorialManager::ShowHelp(std::string("outmap_coop_event"));
    }
}

void CoopInboxElementUIBehaviour::OnRowClick() {
    if (m_IsEventAnnouncement()) {
        ShowCoopEventUI();
    }
}

void CoopInboxElementUIBehaviour::OnAcceptClick() {
    const InboxItemPtr item = m_InboxItem;
    if (item == nullptr || item->isWaitingServer) {
        return;
    }
    if (m_IsInvite()) {
        const auto& data = CoopHouseBehaviour::data;
        if (data != nullptr && data->HasCoop()) {
            return;
        }
        const UserPtr me = m_CoopUser();
        const int requested = me != nullptr ? me->requestedCoopId() : 0;
        if (requested > 0 && requested != item->inviteFromCoopId) {
            MessageDialogUIBehaviour* dialog = OverDialog();
            if (dialog == nullptr) {
                return;
            }
            const CoopDataPtr before = CoopHouseBehaviour::CoopData::GetCoopData(requested);
            dialog->Set({},
                        LocalizationManager::GetText(
                            "NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_TO_JOIN_TO_COOP_BY_ACCEPT_INVITE",
                            before != nullptr ? before->title : std::string()),
                        LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_YES"),
                        LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_NO"),
                        [item] {
                            if (item->isWaitingServer) {
                                return;
                            }
                            item->isWaitingServer = true;
                            OnAcceptRequestToJoin(item);
                        },
                        {}, {}, true, {}, {}, 32, false);
            ShowDialog(*dialog);
            return;
        }
        item->isWaitingServer = true;
        AcceptInvite(item);
    } else if (m_IsRequest()) {
        const CoopDataPtr coop = m_CoopData();
        if (coop == nullptr) {
            return;
        }
        item->isWaitingServer = true;
        WWWManager::Singleton().Coop_AcceptRequestToJoin(
            coop->coopId, item->requestFromUid,
            [item](const engine::JSONNode& answer) { OnAcceptRequest(item, answer); });
    }
}

void CoopInboxElementUIBehaviour::OnAcceptRequestToJoin(const InboxItemPtr& item) {
    const UserPtr me = m_CoopUser();
    if (item == nullptr) {
        return;
    }
    if (me == nullptr) {
        item->isWaitingServer = false;
        return;
    }
    // The accept waits for the withdrawal's answer: taken first, it would
    // make the player a member elsewhere and the line would reach the wrong
    // co-op's room.
    const bool sent = CoopHouseBehaviour::SendCommand("decline_request_to_join",
                                                      {me->uid, std::to_string(me->requestedCoopId())},
                                                      [item] { AcceptInvite(item); });
    if (!sent) {
        AcceptInvite(item);
    }
}

void CoopInboxElementUIBehaviour::AcceptInvite(const InboxItemPtr& item) {
    const auto& data = CoopHouseBehaviour::data;
    if (item == nullptr) {
        return;
    }
    if (data != nullptr && data->HasCoop()) {
        item->isWaitingServer = false;
        return;
    }
    WWWManager::Singleton().Coop_AcceptInvite(
        item->inviteFromCoopId, [item](const engine::JSONNode& answer) { OnAcceptInvite(item, answer); });
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->LoadEventData(true);
    }
}

// A refused decline leaves the entry as the server holds it, open to a
// new answer.
void CoopInboxElementUIBehaviour::DeclineRefused(const InboxItemPtr& item) {
    if (item != nullptr) {
        item->isWaitingServer = false;
    }
    RefreshBadge();
}

void CoopInboxElementUIBehaviour::OnDeclineClick() {
    const InboxItemPtr item = m_InboxItem;
    if (item == nullptr || item->isWaitingServer) {
        return;
    }
    if (m_IsInvite()) {
        item->isWaitingServer = true;
        WWWManager::Singleton().Coop_DeclineInvite(
            item->inviteFromCoopId, [item](const engine::JSONNode& answer) { OnDeclineInvite(item, answer); },
            [item] { DeclineRefused(item); });
    } else if (m_IsRequest()) {
        const CoopDataPtr coop = m_CoopData();
        if (coop == nullptr) {
            return;
        }
        item->isWaitingServer = true;
        // The members hear of the refusal even when the request fails.
        CoopHouseBehaviour::SendCommand("decline_request_to_join", {item->requestFromUid, std::to_string(coop->coopId)});
        WWWManager::Singleton().Coop_DeclineRequestToJoin(
            coop->coopId, item->requestFromUid,
            [item](const engine::JSONNode& answer) { OnDeclineRequest(item, answer); },
            [item] { DeclineRefused(item); });
    }
}

void CoopInboxElementUIBehaviour::OnAcceptInvite(const InboxItemPtr& item, const engine::JSONNode& answer) {
    if (item == nullptr) {
        return;
    }
    item->isWaitingServer = false;
    const CoopDataPtr coop = item->coop();
    if (Full(answer)) {
        NotifyFull();
        ReloadThenRefresh(coop);
        return;
    }
    // A refusal joins nothing, tells the co-op nothing and keeps the
    // invitation: the server still holds it.
    if (Refused(answer) || coop == nullptr) {
        RefreshBadge();
        return;
    }
    const auto& data = CoopHouseBehaviour::data;
    const std::string& uid = WWWManager::myUID();
    CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
    CoopHouseBehaviour::CoopData::AddUserToCoop(coop->coopId, uid, CoopHouseBehaviour::UserRoles::Member);
    if (data != nullptr) {
        data->SyncFromCoopUser();
    }
    if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
        house->UpdateHouseState();
    }
    if (const UserPtr me = m_CoopUser()) {
        me->RemoveInboxItem(item);
    }
    if (CoopUnlockedUIBehaviour* window = Window()) {
        window->AcceptInviteAndReturnFromInboxPanel();
    }
    RefreshBadge();
    CoopHouseBehaviour::SendCommand("join", {uid, MyEscapedName(), std::to_string(coop->coopId)});
    if (CoopEventBehaviour::data) {
        CoopEventBehaviour::data->CurrentEventState();
    }
    CoopHouseBehaviour::Data::JoinToCoop();
}

void CoopInboxElementUIBehaviour::OnDeclineInvite(const InboxItemPtr& item, const engine::JSONNode& /*answer*/) {
    if (item != nullptr) {
        item->isWaitingServer = false;
    }
    if (const UserPtr me = m_CoopUser()) {
        me->RemoveInboxItem(item);
    }
    RefreshBadge();
}

void CoopInboxElementUIBehaviour::OnAcceptRequest(const InboxItemPtr& item, const engine::JSONNode& answer) {
    if (item == nullptr) {
        return;
    }
    item->isWaitingServer = false;
    const CoopDataPtr coop = m_CoopData();
    if (coop == nullptr) {
        return;
    }
    if (Full(answer)) {
        NotifyFull();
        ReloadThenRefresh(coop);
        return;
    }
    // Nobody joined: the co-op is not told so and the request stays as the
    // server holds it; the record is read again to show where things stand.
    if (Refused(answer)) {
        ReloadThenRefresh(coop);
        return;
    }
    const std::string& uid = item->requestFromUid;
    CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
    CoopHouseBehaviour::CoopData::AddUserToCoop(coop->coopId, uid, CoopHouseBehaviour::UserRoles::Member);
    CoopHouseBehaviour::SendCommand("join", {uid, engine::Url::Encode(UserName(uid)), std::to_string(coop->coopId)});
    coop->RemoveInboxItem(item);
    RefreshBadge();
}

void CoopInboxElementUIBehaviour::OnDeclineRequest(const InboxItemPtr& item, const engine::JSONNode& /*answer*/) {
    if (item != nullptr) {
        item->isWaitingServer = false;
    }
    if (const CoopDataPtr coop = m_CoopData()) {
        coop->RemoveInboxItem(item);
    }
    RefreshBadge();
}
