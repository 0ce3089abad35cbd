/*
 * Fills the panel about the visited player and runs its co-op button. Initialize binds the parts
 * and wires the button, then Set is called for each profile: it replaces the user record, works
 * out the invite type and decides whether the button shows. A click reads that stored type and
 * either sends an invitation or accepts a request to join, and the answer comes back to
 * OnInviteToCoop or OnAcceptRequest. The record, the invite type and the inbox item belong to the
 * last Set, so all three are renewed together there.
 */
#include "src/features/social/PlayerUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/Settings.h"
#include "src/core/UserData.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/BaseAvatarData.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudLayoutTemplate.h"

namespace {

using InviteType = CoopHouseBehaviour::CoopUserInviteType;

std::string VisitedUid() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr ? main->visiting_uid : std::string();
}

// A co-op answer the server accepted: refusals carry "error" or a false status.
bool Accepted(const engine::JSONNode& answer) {
    // An empty object counts as accepted, since it has neither field. An object with a false
    // status, one with an error, or a null node from a failed request does not.
    return answer.IsObject() && !answer.HasKey("error") && !(answer.HasKey("status") && !answer["status"].AsBool());
}

}  // namespace

std::shared_ptr<CoopHouseBehaviour::CoopData> PlayerUIBehaviour::m_CoopData() { return CoopHouseBehaviour::data->CurrentCoop(); }

void PlayerUIBehaviour::Initialize() {
    engine::GameObject& panel = gameObject();
    // Parts that are already bound are kept, and only empty references are looked up by their path
    // in the panel.
    if (!icon) {
        icon = HudLayoutTemplate::Find<engine::RawImage>(panel, "AvatarFrame/Avatar");
    }
    if (!nameText) {
        nameText = HudLayoutTemplate::Find<engine::Text>(panel, "Name");
    }
    if (!lvlText) {
        lvlText = HudLayoutTemplate::Find<engine::Text>(panel, "Level/Text");
    }
    if (!mark) {
        mark = HudLayoutTemplate::Find(panel, "NeedHelp");
    }
    if (!inviteToCoopButton) {
        inviteToCoopButton = HudLayoutTemplate::Find<engine::Button>(panel, "InviteToCoop");
    }
    if (!inviteToCoopButtonText && inviteToCoopButton) {
        inviteToCoopButtonText = inviteToCoopButton->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    if (!m_MainRectTransform) {
        m_MainRectTransform = panel.GetComponentInChildren<engine::RectTransform>(true);
    }
    // Dropping the earlier subscriptions first keeps a repeated call from making one click act
    // twice.
    m_Subscriptions.clear();
    if (engine::Button* button = inviteToCoopButton.Get()) {
        const engine::Ref<PlayerUIBehaviour> self(this);
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            PlayerUIBehaviour* panelUI = self.Get();
            if (panelUI == nullptr) {
                return;
            }
            // The choice is made at the click, not at the wiring, because Set changes the invite
            // type with each visited player.
            if (panelUI->m_InviteType == InviteType::Requested) {
                panelUI->AcceptRequestToJoin();
            } else {
                panelUI->InviteToCoop();
            }
        }));
        // Hidden until Set finds that an invitation may be offered.
        button->gameObject().SetActive(false);
    }
    if (engine::GameObject* shown = mark.Get()) {
        shown->SetActive(false);
    }
}

void PlayerUIBehaviour::OnEnable() {
    // The card shows as a visit starts, before the visited player's record
    // has come: until then it shows the placeholder face, not a blank square.
    if (engine::RawImage* avatar = icon.Get(); avatar != nullptr && !avatar->texture()) {
        // Only an avatar without a texture gets the placeholder, so a face that is already shown
        // survives the panel being switched off and on.
        if (auto placeholder = MainManager::LoadSpriteIcon(std::string(BaseAvatarData::DEFAULT_USER_ICON));
            placeholder) {
            avatar->SetTexture(placeholder->texture);
        }
    }
}

void PlayerUIBehaviour::Set(const engine::JSONNode& friendProfile) {
    const bool withProfile = friendProfile.IsObject();
    // The profile is not asked for its uid; it comes from the main manager, so visiting_uid has to
    // name the new player before Set is called.
    const std::string uid = VisitedUid();
    if (withProfile) {
        // last_level_get wins when the profile has both fields, and level is only the fallback.
        const engine::JSONNode level =
            friendProfile.HasKey("last_level_get") ? friendProfile["last_level_get"] : friendProfile["level"];
        BuiltInLook::SetText(lvlText.Get(), level.Value());
    } else {
        // The virtual neighbour has no profile, so his level comes from the settings, or is 0
        // while these are not loaded.
        const int level = MainManager::settings ? MainManager::settings->neighbour.virtual_neighbor_lvl : 0;
        BuiltInLook::SetText(lvlText.Get(), std::to_string(level));
    }
    // The old record lets go of the name and the avatar before the new one takes them. It has to
    // happen here, as the assignment below may drop the last reference to it.
    if (m_UserData) {
        m_UserData->UnsetUserInfo(nameText.Get(), icon.Get());
    }
    m_UserData = withProfile ? std::make_shared<MainManager::UserData>(uid, friendProfile["settings"])
                             : std::make_shared<MainManager::UserData>(uid);
    m_UserData->SetUserInfo(nameText.Get(), icon.Get());

    const engine::JSONNode coopSection = withProfile ? friendProfile["coop"] : engine::JSONNode();
    const auto coop = m_CoopData();
    if (coop) {
        m_InviteType = coop->CanInviteUser(uid, coopSection);
    } else {
        // Without a co-op of one's own there is nothing to invite into, but what the profile tells
        // about the visited player's co-op is still passed on.
        m_InviteType = InviteType::NotReady;
        CoopHouseBehaviour::User::UpdateFromPlayerProfile(uid, coopSection);
    }
    const auto& membership = CoopHouseBehaviour::data;
    // The button needs a current co-op, the co-op house unlocked and a role that may invite. The
    // last comparison relies on the order of the enumerators: types below Invited hide the button,
    // Invited shows it switched off and those above it can be pressed.
    const bool offered = coop && MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_COOP_HOUSE) && membership &&
                         membership->CurrentCoopUser() && membership->CurrentCoopUser()->CanInviteUsers() &&
                         m_InviteType >= InviteType::Invited;
    engine::Button* button = inviteToCoopButton.Get();
    if (offered) {
        // Kept for OnAcceptRequest, which removes this item from the inbox once the join has gone
        // through.
        m_InboxItem = coop->GetInboxItem_RequestToJoin(uid);
        if (button != nullptr) {
            button->gameObject().SetActive(true);
            button->SetInteractable(m_InviteType > InviteType::Invited);
        }
        BuiltInLook::SetText(inviteToCoopButtonText.Get(),
                             LocalizationManager::GetText(m_InviteType == InviteType::Requested
                                                              ? "FRIEND_PANEL_ACCEPT_REQUEST_JOIN_TO_COOP_BUTTON"
                                                              : "FRIEND_PANEL_INVITE_TO_COOP_BUTTON"));
        SetWidth(kWidthWithButton);
    } else {
        // The previous player's request must not stay behind for this one.
        m_InboxItem.reset();
        if (button != nullptr) {
            button->gameObject().SetActive(false);
        }
        SetWidth(kWidth);
    }
    UpdateMark();
}

void PlayerUIBehaviour::SetWidth(float width) {
    if (engine::RectTransform* rect = m_MainRectTransform.Get()) {
        // Only the width changes, between 680 with the button and 400 without it; the height is
        // read back and kept.
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    }
}

void PlayerUIBehaviour::UpdateMark() {
    if (!m_UserData) {
        return;
    }
    // The need for help is read from the neighbours' list, not from the record Set made. A visited
    // player who is not in that list gets no mark.
    const auto neighbour = SocialUIBehaviour::GetNeighboursUserData(m_UserData->uid());
    if (engine::GameObject* shown = mark.Get()) {
        shown->SetActive(neighbour && neighbour->needHelp);
    }
}

void PlayerUIBehaviour::InviteToCoop() {
    const auto coop = m_CoopData();
    if (!coop || !m_UserData) {
        return;
    }
    // One invitation per tap: the button waits for the answer switched off.
    if (engine::Button* button = inviteToCoopButton.Get()) {
        button->SetInteractable(false);
    }
    // The answer may come after the panel is gone, so the callback holds a reference it asks again
    // instead of a bare pointer.
    const engine::Ref<PlayerUIBehaviour> self(this);
    WWWManager::Singleton().Coop_SendInvite(coop->coopId, m_UserData->uid(), [self](const engine::JSONNode& answer) {
        if (PlayerUIBehaviour* panel = self.Get()) {
            panel->OnInviteToCoop(answer);
        }
    });
}

void PlayerUIBehaviour::OnInviteToCoop(const engine::JSONNode& answer) {
    const auto coop = m_CoopData();
    // Checked again, because the co-op may have changed while the request was under way.
    if (!coop || !m_UserData) {
        return;
    }
    coop->AddUserToInvitedList(m_UserData->uid());
    // The co-op hears of the invitation only once the server has made it.
    if (Accepted(answer)) {
        CoopHouseBehaviour::SendCommand("invite_send", {m_UserData->uid()});
    }
    if (engine::Button* button = inviteToCoopButton.Get()) {
        button->SetInteractable(false);
    }
}

void PlayerUIBehaviour::AcceptRequestToJoin() {
    const auto coop = m_CoopData();
    if (!coop || !m_UserData) {
        return;
    }
    // Switched off before the request leaves, so a second tap cannot accept the same request
    // twice.
    if (engine::Button* button = inviteToCoopButton.Get()) {
        button->SetInteractable(false);
    }
    const engine::Ref<PlayerUIBehaviour> self(this);
    WWWManager::Singleton().Coop_AcceptRequestToJoin(coop->coopId, m_UserData->uid(),
                                                     [self](const engine::JSONNode& answer) {
                                                         if (PlayerUIBehaviour* panel = self.Get()) {
                                                             panel->OnAcceptRequest(answer);
                                                         }
                                                     });
}

void PlayerUIBehaviour::OnAcceptRequest(const engine::JSONNode& answer) {
    const auto coop = m_CoopData();
    if (engine::Button* button = inviteToCoopButton.Get()) {
        button->SetInteractable(false);
    }
    if (!coop || !m_UserData) {
        return;
    }
    // This case comes before the general check, which would also refuse it because of its error
    // field, but without telling the player that the co-op is full.
    if (answer.IsObject() && answer["error"].Value() == "limit reached") {
        UIManager* ui = UIManager::Singleton();
        if (MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogOverUI.Get() : nullptr) {
            dialog->Set({}, LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL"),
                        LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"), {}, {}, {}, {}, true, {}, {},
                        44, false);
            ui->Show(dialog->gameObject().name());
        }
        // The reload does not depend on the dialog: it is asked for even when there was none to
        // show.
        coop->CheckToLoadDataAndCallback(nullptr, true, true);
        return;
    }
    if (!Accepted(answer)) {
        // Refused, or no answer at all: nobody joined, so the co-op is not
        // told so; its record is asked again to show where things stand.
        coop->CheckToLoadDataAndCallback(nullptr, true, true);
        return;
    }
    const std::string& uid = m_UserData->uid();
    // The user name is free text and is encoded for the command; the uid and the co-op's number go
    // as they are.
    CoopHouseBehaviour::SendCommand("join",
                                    {uid, engine::Url::Encode(m_UserData->username()), std::to_string(coop->coopId)});
    CoopSearchPanelUIBehaviour::isNeedToScrollToStart() = true;
    CoopHouseBehaviour::CoopData::AddUserToCoop(coop->coopId, uid, CoopHouseBehaviour::UserRoles::Member);
    // Reached only after an accepted answer. Both refusals above return earlier and leave the
    // request in the inbox.
    coop->RemoveInboxItem(m_InboxItem);
}
