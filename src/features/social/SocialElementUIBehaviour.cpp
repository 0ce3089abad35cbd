/*
 * Drives one row of the social window's lists, which serves as mail, community or neighbour row
 * depending on uiType. Initialize wires the buttons for that type, and OnVirtualNumberSet binds
 * the row to a record of the window's current list, again whenever the row gets another number.
 * Clicks act on the bound record: invitations go through the record itself, mail answers and
 * removals through the window, and visits start once the window has hidden. The records are shared
 * with the window, so a row releases its labels from the old record when it changes to another or
 * is destroyed.
 */
#include "src/features/social/SocialElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/social/SocialWindowLook.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

bool IsVirtualNeighbour(const std::string& uid) { return uid == WWWManager::VIRTUAL_NEIGHBOR_UID; }

// The virtual neighbour takes visits once its quest has come.
bool MayVisitAsNeighbour(const std::string& uid) {
    return !IsVirtualNeighbour(uid) || QuestsManager::canVisitVirtualNeighbor;
}

}  // namespace

void SocialElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    // Rows may be initialized again, and without this a click would run its action once for each
    // time.
    m_Subscriptions.clear();
    const engine::Ref<SocialElementUIBehaviour> self(this);
    // The helper uses this only during Initialize. The stored click handlers keep self, so a click
    // after the row is gone does nothing, and a button the row lacks is skipped.
    const auto on = [this, self](engine::Button* control, void (SocialElementUIBehaviour::*action)()) {
        if (control != nullptr) {
            m_Subscriptions.push_back(control->onClick().Subscribe([self, action] {
                if (SocialElementUIBehaviour* row = self.Get()) {
                    (row->*action)();
                }
            }));
        }
    };
    if (uiType == UIType::Mail) {
        on(button.Get(), &SocialElementUIBehaviour::Accept);
        on(button2.Get(), &SocialElementUIBehaviour::Decline);
        SocialWindowLook::SetCaption(button.Get(), "SOCIAL_WINDOW_MAIL_ACCEPT_BUTTON");
        SocialWindowLook::SetCaption(button2.Get(), "SOCIAL_WINDOW_MAIL_DECLINE_BUTTON");
    } else if (uiType == UIType::Community) {
        on(button.Get(), &SocialElementUIBehaviour::Invite);
        SocialWindowLook::SetCaption(button.Get(), "SOCIAL_WINDOW_COMMUNITY_INVITE_BUTTON");
    } else {
        on(button.Get(), &SocialElementUIBehaviour::VisitAsNeighbour);
        on(button2.Get(), &SocialElementUIBehaviour::AskVisitOrRemove);
        SocialWindowLook::SetCaption(button.Get(), "SOCIAL_WINDOW_NODE_BUTTON_VISITING");
        // Neighbour rows visit through their first button, so the wiring of buttonVisit below is
        // for mail and community rows only.
        return;
    }
    if (engine::Button* visit = buttonVisit.Get(); visit != nullptr && m_UserData) {
        visit->SetInteractable(m_UserData->uid() != SocialUIBehaviour::VisitedUid());
    }
    on(buttonVisit.Get(), &SocialElementUIBehaviour::VisitOther);
    SocialWindowLook::SetCaption(buttonVisit.Get(), "SOCIAL_WINDOW_NODE_BUTTON_VISITING");
    ShowVisit();
}

void SocialElementUIBehaviour::ShowVisit() {
    // Nobody can visit himself or the player he is already visiting, and a row without a record
    // has nowhere to go.
    const bool other = m_UserData && m_UserData->uid() != SocialUIBehaviour::VisitedUid() && m_UserData->uid() != WWWManager::myUID();
    BuiltInLook::SetShown(buttonVisit.Get(), other);
}

void SocialElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    // Holds the old record until the end, both to compare it with the new one and to release the
    // labels from it.
    const MainManager::UserData::Ptr previous = m_UserData;
    // A rebound row may start a visit again, even if it was tapped for its former player.
    isOnVisit = false;
    const SocialUIBehaviour* window = SocialUIBehaviour::Current();
    const SocialUIBehaviour::Records* list = window != nullptr ? &window->mainScrollRectUserDatas() : nullptr;
    // With 3 records the numbers 0 to 2 bind and 3 leaves the row empty. The test for a negative
    // number has to come before the cast, which would turn -1 into a huge index.
    m_UserData = list != nullptr && m_RealNumber >= 0 && static_cast<std::size_t>(m_RealNumber) < list->size()
                     ? (*list)[static_cast<std::size_t>(m_RealNumber)]
                     : nullptr;
    if (!m_UserData) {
        // An emptied row still has to release its labels from the player it showed before.
        if (previous) {
            previous->UnsetUserInfo(playerText.Get(), avatarImage.Get());
        }
        return;
    }
    if (uiType == UIType::Mail) {
        // An accepted invitation swaps the whole row for one line of text, which Accept has put
        // into limitReachedText.
        const bool accepted = m_UserData->m_IsInviteAccepted;
        if (engine::RawImage* avatar = avatarImage.Get()) {
            engine::GameObject* frame = avatar->gameObject().parent();
            // The object hidden is two levels above the picture, so the frame goes together with
            // what holds it.
            if (frame != nullptr && frame->parent() != nullptr) {
                frame->parent()->SetActive(!accepted);
            }
        }
        BuiltInLook::SetShown(playerText.Get(), !accepted);
        BuiltInLook::SetShown(button.Get(), !accepted);
        BuiltInLook::SetShown(button2.Get(), !accepted);
        BuiltInLook::SetShown(limitReachedText.Get(), accepted);
        BuiltInLook::SetShown(buttonVisit.Get(), !accepted && m_UserData->uid() != SocialUIBehaviour::VisitedUid());
    } else if (uiType == UIType::Community) {
        UpdateButtons();
    } else {
        const std::string& uid = m_UserData->uid();
        const bool visited = uid == SocialUIBehaviour::VisitedUid();
        if (engine::Button* ask = button2.Get()) {
            // The virtual neighbour cannot be removed, so the dialog that offers removal stays out
            // of reach for him, as it does for the player being visited.
            ask->SetInteractable(!IsVirtualNeighbour(uid) && !visited);
        }
        BuiltInLook::SetShown(button.Get(), !visited);
        if (engine::GameObject* helpMark = mark.Get()) {
            helpMark->SetActive(m_UserData->needHelp);
        }
        BuiltInLook::SetShown(friendTypeImage.Get(), !IsVirtualNeighbour(uid));
        if (engine::Image* icon = friendTypeImage.Get()) {
            icon->SetSprite(MainManagerSprites::LoadSpriteIcon(m_UserData->isFBFriend ? "ui_fb_logo"
                                                                                       : "ui_community_friend_icon"));
        }
        ShowVisit();
    }
    BuiltInLook::SetText(lvlText.Get(), std::to_string(m_UserData->lvl()));
    // The marks and buttons above are refreshed on each binding, but the name and avatar only when
    // the record changes, with the old record released before the new one takes the labels.
    if (previous != m_UserData) {
        if (previous) {
            previous->UnsetUserInfo(playerText.Get(), avatarImage.Get());
        }
        if (uiType == UIType::Mail) {
            // Mail rows pass a text key along with the labels, while the other rows leave it out.
            m_UserData->SetUserInfo(playerText.Get(), avatarImage.Get(), {}, std::string("SOCIAL_WINDOW_MAIL_DESC"));
        } else {
            m_UserData->SetUserInfo(playerText.Get(), avatarImage.Get());
        }
    }
}

void SocialElementUIBehaviour::UpdateButtons() {
    const SocialUIBehaviour* window = SocialUIBehaviour::Current();
    // With a maximum of 50, a count of 49 still shows the invite button and 50 replaces it with
    // the limit text. Without a window the list counts as not full.
    const bool full = window != nullptr && window->communityFriendCount >= window->communityFriendCountMax;
    const bool invited = m_UserData && m_UserData->m_IsInvited;
    BuiltInLook::SetText(inviteSent.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_INVITE_SENT"));
    BuiltInLook::SetShown(inviteSent.Get(), invited);
    BuiltInLook::SetText(limitReachedText.Get(),
                         LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_COMMUNITY_FRIENDS_NODE_LIMIT_REACHED_TEXT"));
    BuiltInLook::SetShown(limitReachedText.Get(), full);
    BuiltInLook::SetShown(button.Get(), !invited && !full);
    ShowVisit();
}

void SocialElementUIBehaviour::Invite() {
    // A player who already has an invitation is not sent another.
    if (!m_UserData || m_UserData->m_IsInvited) {
        return;
    }
    m_UserData->SendInvite();
    // Reads the record again right after the sending, so the row shows its state without being
    // rebound.
    UpdateButtons();
}

void SocialElementUIBehaviour::Accept() {
    SocialUIBehaviour* window = SocialUIBehaviour::Current();
    // The accepted flag stops a second press from handing the same invitation to the window twice.
    if (!m_UserData || window == nullptr || m_UserData->m_IsInviteAccepted) {
        return;
    }
    // The limit is checked at the press, since earlier acceptances may have filled the list after
    // this row was drawn. The invitation then stays as it is and only a message flies up.
    if (window->communityFriendCount >= window->communityFriendCountMax) {
        if (HudUIBehaviour* hud = HudUIBehaviour::Current(); hud != nullptr && button) {
            hud->InstateFlyingWithOffset(
                LocalizationManager::GetText("SOCIAL_WINDOW_NEIGHBORS_COMMUNITY_FRIENDS_NODE_LIMIT_REACHED_TEXT"),
                &button->gameObject(), 34, 0.0f);
        }
        return;
    }
    BuiltInLook::SetText(limitReachedText.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_MAIL_NEIGHBOR_ADDED_TEXT"));
    // Set before the window is told, so a binding from here on shows the row as accepted.
    m_UserData->m_IsInviteAccepted = true;
    window->ChangeMail(m_UserData, true);
}

void SocialElementUIBehaviour::Decline() {
    if (SocialUIBehaviour* window = SocialUIBehaviour::Current(); window != nullptr && m_UserData) {
        window->ChangeMail(m_UserData, false);
    }
}

// Runs next after the window has hidden, or at once when there is no UI manager. It must not be
// empty, as calling an empty std::function throws.
void SocialElementUIBehaviour::HideWindowThen(std::function<void()> next) {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0, std::move(next), false);
    } else {
        next();
    }
}

void SocialElementUIBehaviour::VisitOther() {
    // Once a visit has begun, more taps are ignored until the row is bound again.
    if (isOnVisit || !m_UserData) {
        return;
    }
    isOnVisit = true;
    // The uid is taken now: the row may be bound to another player, or gone
    // with its window, by the time the window has hidden.
    const std::string uid = m_UserData->uid();
    HideWindowThen([uid] { VisitOtherHandler(uid); });
}

void SocialElementUIBehaviour::VisitAsNeighbour() {
    if (!m_UserData) {
        return;
    }
    const std::string uid = m_UserData->uid();
    // Until its quest has come, the virtual neighbour's row answers with a flying message and the
    // window stays open.
    if (!MayVisitAsNeighbour(uid)) {
        if (HudUIBehaviour* hud = HudUIBehaviour::Current(); hud != nullptr && button) {
            hud->InstateFlyingWithOffset(LocalizationManager::GetText("UI_OBJECT_FLYUP_TEXT_VIRTUAL_NEIGHBOR_VISIT_BLOCKED"),
                                         &button->gameObject(), 42, 0.0f);
        }
        return;
    }
    HideWindowThen([uid] { VisitFriendHandler(uid); });
}

void SocialElementUIBehaviour::AskVisitOrRemove() {
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogOverUI.Get() : nullptr;
    if (dialog == nullptr || !m_UserData || m_UserData->uid() == SocialUIBehaviour::VisitedUid()) {
        return;
    }
    const engine::Ref<SocialElementUIBehaviour> self(this);
    // The dialog's title is the name as the row shows it, and the record's user name serves only
    // when the row has no label.
    const std::string name = playerText ? playerText->text() : m_UserData->username();
    dialog->Set(
        name, "", LocalizationManager::GetText("SOCIAL_WINDOW_NODE_BUTTON_VISITING"),
        LocalizationManager::GetText("SOCIAL_WINDOW_NODE_BUTTON_REMOVE"),
        [self] {
            if (SocialElementUIBehaviour* row = self.Get()) {
                row->VisitFriend();
            }
        },
        [self] {
            if (SocialElementUIBehaviour* row = self.Get()) {
                row->Remove();
            }
        },
        {}, true, {}, {}, 44, false);
    ui->Show(dialog->gameObject().name());
}

void SocialElementUIBehaviour::VisitFriend() {
    if (isOnVisit || !m_UserData) {
        return;
    }
    isOnVisit = true;
    const std::string uid = m_UserData->uid();
    HideWindowThen([uid] { VisitFriendHandler(uid); });
}

// Static and given the uid by value, because it runs after the window has hidden, when the row may
// be gone. It differs from VisitOtherHandler only in passing true as the second argument.
void SocialElementUIBehaviour::VisitFriendHandler(const std::string& uid) {
    if (MainManager* main = MainManager::Singleton()) {
        main->StartVisitingPlayer(uid, true);
    }
}

void SocialElementUIBehaviour::Remove() {
    if (SocialUIBehaviour* window = SocialUIBehaviour::Current(); window != nullptr && m_UserData) {
        window->RemoveNeighbor(m_UserData);
    }
}

void SocialElementUIBehaviour::VisitOtherHandler(const std::string& uid) {
    if (MainManager* main = MainManager::Singleton()) {
        main->StartVisitingPlayer(uid, false);
    }
}

void SocialElementUIBehaviour::OnDestroy() {
    // The record can outlive the row, since the window's list shares it, so it must not go on
    // holding labels that are being destroyed.
    if (m_UserData) {
        m_UserData->UnsetUserInfo(playerText.Get(), avatarImage.Get());
    }
    m_Subscriptions.clear();
}
