/*
 * Binds one neighbour row to the record at its index in a list chosen by uiType, and acts on that
 * record when a button is clicked. Initialize wires the buttons, OnVirtualNumberSet picks the
 * record and redraws the row, and the click methods then read m_UserData. Gifts and removals are
 * handed to the current window, while a visit hides the UI first and starts afterwards. The static
 * isStartVisit is shared by the rows, so a visit waiting to begin in one of them holds back the
 * others.
 */
#include "src/features/social/SocialNeighborElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// The neighbour list is static and can be read without a window, but the other two lists belong to
// the window object. Null therefore means there is no window to read from, and OnVirtualNumberSet
// treats it like an index out of range.
const SocialUIBehaviour::Records* ListOf(SocialNeighborElementUIBehaviour::UIType type) {
    using UIType = SocialNeighborElementUIBehaviour::UIType;
    if (type == UIType::Neighbors) {
        return &SocialUIBehaviour::m_NeighboursUserDatas();
    }
    const SocialUIBehaviour* window = SocialUIBehaviour::Current();
    if (window == nullptr) {
        return nullptr;
    }
    return type == UIType::NeedHelp ? &window->needHelpUserDatas() : &window->recentGifterUserDatas();
}

bool IsVirtual(const std::string& uid) { return uid == WWWManager::VIRTUAL_NEIGHBOR_UID; }

// The virtual neighbour takes visits and gifts once its quest has come.
bool MayReach(const std::string& uid) { return !IsVirtual(uid) || QuestsManager::canVisitVirtualNeighbor; }

void RiseOver(engine::Button* button, const std::string& key) {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud != nullptr && button != nullptr) {
        hud->InstateFlyingWithOffset(LocalizationManager::GetText(key), &button->gameObject(), 42, 0.0f);
    }
}

}  // namespace

void SocialNeighborElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    // Earlier subscriptions go before new ones are added, so a repeated call does not pile up
    // handlers in the vector. Each handler holds a Ref and tests it on the click, because the row
    // may be gone by then.
    m_Subscriptions.clear();
    const engine::Ref<SocialNeighborElementUIBehaviour> self(this);
    if (engine::Button* visit = visitButton.Get()) {
        m_Subscriptions.push_back(visit->onClick().Subscribe([self] {
            if (SocialNeighborElementUIBehaviour* row = self.Get()) {
                row->VisitFriend();
            }
        }));
        if (engine::Text* caption = visit->gameObject().GetComponentInChildren<engine::Text>(true)) {
            BuiltInLook::SetText(caption, LocalizationManager::GetText("SOCIAL_WINDOW_NODE_BUTTON_VISITING"));
        }
    }
    if (engine::Button* remove = removeButton.Get()) {
        m_Subscriptions.push_back(remove->onClick().Subscribe([self] {
            if (SocialNeighborElementUIBehaviour* row = self.Get()) {
                row->TryRemove();
            }
        }));
    }
    if (engine::Button* send = sendGiftButton.Get()) {
        m_Subscriptions.push_back(send->onClick().Subscribe([self] {
            if (SocialNeighborElementUIBehaviour* row = self.Get()) {
                row->SendGift();
            }
        }));
        if (engine::Text* caption = send->gameObject().GetComponentInChildren<engine::Text>(true)) {
            BuiltInLook::SetText(caption, LocalizationManager::GetText("SOCIAL_WINDOW_SEND_BUTTON"));
        }
    }
}

// A uid that MayReach accepts goes to the window, and without a window nothing happens. The
// virtual neighbour gets the fly-up text instead for as long as canVisitVirtualNeighbor is false.
void SocialNeighborElementUIBehaviour::SendGift() {
    const std::string uid = m_UserData ? m_UserData->uid() : std::string();
    if (!uid.empty() && MayReach(uid)) {
        if (SocialUIBehaviour* window = SocialUIBehaviour::Current()) {
            window->SendGift(uid);
        }
        return;
    }
    RiseOver(sendGiftButton.Get(), "UI_OBJECT_FLYUP_TEXT_VIRTUAL_NEIGHBOR_VISIT_BLOCKED");
}

void SocialNeighborElementUIBehaviour::TryRemove() {
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogOverUI.Get() : nullptr;
    if (dialog == nullptr || !m_UserData) {
        return;
    }
    const engine::Ref<SocialNeighborElementUIBehaviour> self(this);
    // The name comes from the row's own label when there is one, so the question shows the same
    // name the player sees in the list. The record's username is the fallback.
    const std::string name = playerText ? playerText->text() : m_UserData->username();
    dialog->SetBase(LocalizationManager::GetText("NOTIFICATION_WINDOW_REMOVE_NEIGHBOR_TITLE"),
                    LocalizationManager::GetText("NOTIFICATION_WINDOW_REMOVE_NEIGHBOR_DESC", name), "",
                    LocalizationManager::GetText("SOCIAL_WINDOW_NODE_BUTTON_REMOVE"), "", {},
                    [self] {
                        // Runs only on confirmation, possibly long after the click, so the row is
                        // looked up again through the handle.
                        if (SocialNeighborElementUIBehaviour* row = self.Get()) {
                            row->Remove();
                        }
                    },
                    {}, {}, true, {}, {}, true, 44, false, nullptr);
    ui->Show(dialog->gameObject().name());
}

void SocialNeighborElementUIBehaviour::Remove() {
    if (SocialUIBehaviour* window = SocialUIBehaviour::Current(); window != nullptr && m_UserData) {
        window->RemoveNeighbor(m_UserData);
    }
}

void SocialNeighborElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    // Keeps the old record alive while m_UserData is replaced, so that its hold on the name and
    // avatar widgets can still be released below.
    const MainManager::UserData::Ptr previous = m_UserData;
    isOnVisit = false;
    const SocialUIBehaviour::Records* list = ListOf(uiType);
    // With 5 records, indexes 0 to 4 give a record, while -1 or 5 gives null. The sign is tested
    // before the cast, since a negative int turns into a huge size_t.
    m_UserData = list != nullptr && m_RealNumber >= 0 && static_cast<std::size_t>(m_RealNumber) < list->size()
                     ? (*list)[static_cast<std::size_t>(m_RealNumber)]
                     : nullptr;
    if (!m_UserData) {
        if (previous) {
            previous->UnsetUserInfo(playerText.Get(), avatarImage.Get());
        }
        return;
    }
    const std::string& uid = m_UserData->uid();
    // Removal is offered in the Neighbors kind alone, and not for the virtual neighbour.
    BuiltInLook::SetShown(removeButton.Get(), uiType == UIType::Neighbors && !IsVirtual(uid));
    const bool sent = FriendGiftSendData::IsGiftSent(uid);
    // Two separate rules apply to the gift button. It is hidden once this uid has had its gift and
    // in the NeedHelp kind, but it is merely disabled when no gifts are left or the virtual
    // neighbour is still blocked. With 0 gifts left, an unsent row in the Recent kind shows a
    // greyed button.
    BuiltInLook::SetShown(sendGiftButton.Get(), uiType != UIType::NeedHelp && !sent);
    if (engine::Button* send = sendGiftButton.Get()) {
        send->SetInteractable(FriendGiftSendData::GiftLeftToSend() >= 1 && MayReach(uid));
    }
    if (engine::GameObject* mark = needHelpMark.Get()) {
        mark->SetActive(m_UserData->needHelp);
    }
    if (engine::GameObject* mark = giftSentMark.Get()) {
        mark->SetActive(sent);
    }
    BuiltInLook::SetShown(friendTypeImage.Get(), !IsVirtual(uid));
    if (engine::Image* icon = friendTypeImage.Get()) {
        icon->SetSprite(MainManagerSprites::LoadSpriteIcon(m_UserData->isFBFriend ? "ui_fb_logo"
                                                                                   : "ui_community_friend_icon"));
    }
    BuiltInLook::SetText(lvlText.Get(), std::to_string(m_UserData->lvl()));
    // Records are compared by pointer, so a reloaded list that holds a new object for the same uid
    // is bound again, while the same object is left alone. Both calls get the same two widgets, so
    // the old record must let go before the new one takes them.
    if (previous != m_UserData) {
        if (previous) {
            previous->UnsetUserInfo(playerText.Get(), avatarImage.Get());
        }
        m_UserData->SetUserInfo(playerText.Get(), avatarImage.Get());
    }
}

void SocialNeighborElementUIBehaviour::VisitFriend() {
    // isOnVisit guards this row until it is bound again, and isStartVisit guards the rows together
    // until the visit call has returned. The farm already being visited is refused as well.
    if (!m_UserData || m_UserData->uid() == SocialUIBehaviour::VisitedUid() || isOnVisit || isStartVisit) {
        return;
    }
    // Tested before the flags are raised, so a refused click leaves neither of them set.
    if (!MayReach(m_UserData->uid())) {
        RiseOver(visitButton.Get(), "UI_OBJECT_FLYUP_TEXT_VIRTUAL_NEIGHBOR_VISIT_BLOCKED");
        return;
    }
    isOnVisit = true;
    isStartVisit = true;
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<SocialNeighborElementUIBehaviour> self(this);
    // Copied out of the record, because the callback may run after the row and its m_UserData are
    // gone.
    const std::string uid = m_UserData->uid();
    // The window hides first; the visit starts once it has, even when the
    // row went with it, and the guard is lifted whatever happened.
    auto start = [self, uid] {
        if (SocialNeighborElementUIBehaviour* row = self.Get()) {
            row->VisitFriendHandler();
            return;
        }
        if (MainManager* main = MainManager::Singleton()) {
            main->StartVisitingPlayer(uid, true);
        }
        isStartVisit = false;
    };
    // Without a UI manager there is nothing to hide and no callback to wait for, so the visit
    // starts at once.
    if (ui != nullptr) {
        ui->Hide(0, start, false);
    } else {
        start();
    }
}

void SocialNeighborElementUIBehaviour::VisitFriendHandler() {
    if (MainManager* main = MainManager::Singleton(); main != nullptr && m_UserData) {
        main->StartVisitingPlayer(m_UserData->uid(), true);
    }
    // Cleared even when no visit could be started, otherwise the rows would stay blocked.
    isStartVisit = false;
}

void SocialNeighborElementUIBehaviour::OnDestroy() {
    // The record is shared with the list and can outlive this row, so it must release the row's
    // widgets here.
    if (m_UserData) {
        m_UserData->UnsetUserInfo(playerText.Get(), avatarImage.Get());
    }
    m_Subscriptions.clear();
}
