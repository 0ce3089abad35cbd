/*
 * Fills one member row of a scrolling list and answers its touches. The list hands the row a
 * number, the row looks up the member in the co-op panel's user list, and the user setter repaints
 * everything from that member. Name, avatar and level go through the shared UserData record of the
 * member's uid: the row attaches its widgets to it and has to detach them before it shows another
 * member or is destroyed. The member popup, the hint and the settings window are reached from the
 * touch handlers that Initialize connects.
 */
#include "src/coop/team/CoopUserElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/UserData.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/AdvancedSettingsUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using coop_team::Colour;
using coop_team::Show;

}  // namespace

// The handlers hold a Ref to the row instead of a bare this, and check it on each call, so a touch
// that arrives after the row is gone does nothing. Each call appends click subscriptions, so this
// belongs to the row's setup and not to its reuse for another member.
void CoopUserElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    if (!elementRectTransform) {
        elementRectTransform = engine::RectTransform::Of(gameObject());
    }
    const engine::Ref<CoopUserElementUIBehaviour> self(this);
    if (engine::Button* button = userActionsButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (CoopUserElementUIBehaviour* row = self.Get()) {
                row->CoopUserActionsClick();
            }
        }));
    }
    if (engine::Button* button = participatingButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (CoopUserElementUIBehaviour* row = self.Get()) {
                row->ParticipateButtonClick();
            }
        }));
    }
    if (TargetUIBehaviour* target = participatingTargetUI.Get()) {
        target->OnHintShow = [self] {
            if (CoopUserElementUIBehaviour* row = self.Get()) {
                row->HintShowOverParticipateButton();
            }
        };
    }
}

// Looked up on each call and not stored, because the window or its panel may be absent; callers
// have to handle null.
CoopUnlockedMyCoopPanelUIBehaviour* CoopUserElementUIBehaviour::Panel() const {
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    return window != nullptr ? window->myCoopPanel.Get() : nullptr;
}

// The base class takes the new number first, since realNumber() is read afterwards. An index
// outside the user list gives an empty row: with 12 users, 11 is the last member, while 12 and -1
// assign null. Without a panel the row keeps the member it had.
void CoopUserElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    CoopUnlockedMyCoopPanelUIBehaviour* panel = Panel();
    if (panel == nullptr) {
        return;
    }
    const auto& users = panel->mainScrollRectUserList();
    const int index = realNumber();
    user(index >= 0 && index < static_cast<int>(users.size()) ? users[static_cast<std::size_t>(index)] : nullptr);
}

void CoopUserElementUIBehaviour::user(UserPtr value) {
    // The old member's record has to be released while m_User still names him. The comparison is
    // by pointer, so a new User object with the same uid is detached here and attached again by
    // OnUpdateUserData below.
    if (m_User != value && m_User != nullptr) {
        if (const auto record = MainManager::UserData::GetUserData(m_User->uid)) {
            record->UnsetUserDataFromUI(farmNameText.Get(), icon.Get(), nullptr, levelText.Get());
        }
    }
    m_User = std::move(value);
    // An empty row counts as not the player's own and gets the default look.
    const bool mine = m_User != nullptr && m_User->uid == WWWManager::myUID();
    Show(myBackground.Get(), mine);
    Show(myAvatarOverlay.Get(), mine);
    Show(defaultBackground.Get(), !mine);
    Show(defaultAvatarOverlay.Get(), !mine);
    // This marker is faded, not switched off: alpha 0.35 on the player's own row, 0 on the others.
    if (engine::Image* marker = myParticipateButtonBackground.Get()) {
        marker->SetColor({1.0f, 1.0f, 1.0f, mine ? 0.35f : 0.0f});
    }
    Colour(farmNameText.Get(), mine ? myFarmNameTextColor : defaultFarmNameTextColor);
    Colour(roleText.Get(), mine ? myRoleTextColor : defaultRoleTextColor);
    Colour(donatedText.Get(), mine ? myDonateTextColor : defaultDonateTextColor);
    CoopUnlockedMyCoopPanelUIBehaviour* panel = Panel();
    // Stored at assignment and handed to the popup on a later tap. Without a panel the viewer
    // counts as a visitor.
    viewerRole = panel != nullptr ? panel->viewerRole() : CoopHouseBehaviour::UserRoles::Visitor;
    if (m_User == nullptr) {
        UpdateParticipationState();
        return;
    }
    OnUpdateUserData();
    const auto role = m_User->role();
    BuiltInLook::SetText(roleText.Get(), role ? role->title() : std::string());
    const auto coop = m_User->coop();
    const auto& data = CoopHouseBehaviour::data;
    // The donation count is shown only when both co-ops are known and their ids match; for a
    // member of another co-op the text object is hidden.
    const bool inMyCoop = coop != nullptr && data != nullptr && data->HasCoop() && coop->coopId == data->coopId;
    if (engine::Text* donated = donatedText.Get()) {
        donated->gameObject().SetActive(inMyCoop);
        if (inMyCoop) {
            BuiltInLook::SetText(donated, LocalizationManager::GetText("COOP_WINDOW_MEMBER_NODE_DONATE_COUNT_TEXT",
                                                                       std::to_string(coop->GetUserDonatedCount(m_User->uid))));
        }
    }
    UpdateParticipationState();
}

// Runs on assignment and again as the popup's update callback. With no record for the uid the
// widgets stay as they are.
void CoopUserElementUIBehaviour::OnUpdateUserData() {
    if (m_User == nullptr) {
        return;
    }
    if (const auto record = MainManager::UserData::GetUserData(m_User->uid)) {
        record->SetUserDataToUI(farmNameText.Get(), icon.Get(), nullptr, levelText.Get());
    }
}

bool CoopUserElementUIBehaviour::IsTakingPart() const {
    // While the event runs, what the event knows (as the info window's rows
    // read it); otherwise the member's own choice.
    if (m_User == nullptr) {
        return true;
    }
    const auto& event = CoopEventBehaviour::data;
    if (event && event->state() == CoopEventBehaviour::EventState::Active) {
        return m_User->IsParticipateInEvent(event);
    }
    // A member with no recorded choice counts as taking part; only an explicit refusal gives
    // false. This branch also serves when there is no event data at all.
    return !m_User->participation || m_User->participation->isParticipate();
}

void CoopUserElementUIBehaviour::UpdateParticipationState() {
    const bool taking = IsTakingPart();
    Show(inRegattaGO.Get(), taking);
    Show(notInRegattaGO.Get(), !taking);
}

void CoopUserElementUIBehaviour::CoopUserActionsClick() {
    ScrollRectUIBehaviour* list = scrollRectUI();
    const engine::RectTransform* rect = elementRectTransform.Get();
    const bool other = m_User != nullptr && m_User->uid != WWWManager::myUID();
    const float y = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
    // Without a list or its scroll rect the height is 0, and y cannot be below -35 and above 0 at
    // once, so the popup does not open.
    const float viewport = list != nullptr && list->scrollRectTransform ? list->scrollRectTransform->rect().height : 0.0f;
    CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current();
    if (popup == nullptr) {
        return;
    }
    // The row has to lie inside the band: with a viewport of 600, y = -120 opens the popup, while
    // -20 and -600 do not.
    if (other && list != nullptr && list->isIdleAndNotDrag() && y < -35.0f && y > -viewport) {
        const engine::Ref<CoopUserElementUIBehaviour> self(this);
        // The popup may call back after the row or the window has gone, so the first callback
        // checks its Ref and the second looks the window up again.
        popup->Set(
            m_User, viewerRole,
            [self] {
                if (CoopUserElementUIBehaviour* row = self.Get()) {
                    row->OnUpdateUserData();
                }
            },
            [] {
                CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
                if (CoopUnlockedMyCoopPanelUIBehaviour* panel = window != nullptr ? window->myCoopPanel.Get() : nullptr) {
                    panel->OnKickUserFromPopup();
                }
            },
            elementRectTransform.Get(), true);
        return;
    }
    // A tap that may not open the popup (own or empty row, moving list, row outside the band)
    // closes an open one instead.
    popup->CloseWindow(false);
}

void CoopUserElementUIBehaviour::CloseActionsPopupAtOnce() {
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->CloseWindow(true);
    }
}

// The same button serves a hold and a tap. A hold has set m_IsHint, so the click ending it is used
// up here and does not open the settings.
void CoopUserElementUIBehaviour::ParticipateButtonClick() {
    if (m_IsHint) {
        // The release that ends a held hint: the member popup goes at once,
        // and the tooltip with it, which no other touch would take down.
        m_IsHint = false;
        CloseActionsPopupAtOnce();
        if (HintUIBehaviour* hint = HintUIBehaviour::Current()) {
            hint->Deactivate();
        }
        return;
    }
    // The own marker leads to where the player changes his event stance:
    // the advanced settings, over the co-op window. Until that window exists
    // the co-op window stays open rather than closing into nothing.
    if (m_User == nullptr || m_User->uid != WWWManager::myUID()) {
        return;
    }
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    AdvancedSettingsUIBehaviour::Set(window != nullptr && window->baseUI ? window->baseUI->gameObject().name()
                                                                         : std::string());
}

void CoopUserElementUIBehaviour::HintShowOverParticipateButton() {
    const bool taking = IsTakingPart();
    // Set before the checks below, so the release is still swallowed when no tooltip could be
    // shown.
    m_IsHint = true;
    // The tooltip stands where the member popup may be open: it goes first.
    CloseActionsPopupAtOnce();
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    engine::RectTransform* at = participatingButton ? engine::RectTransform::Of(participatingButton->gameObject()) : nullptr;
    if (hint != nullptr && at != nullptr) {
        hint->ActivateCustomText({},
                                 LocalizationManager::GetText(taking ? "COOP_WINDOW_MEMBER_NODE_PARTICIPATE_TEXT_IN_REGATTA"
                                                                     : "COOP_WINDOW_MEMBER_NODE_PARTICIPATE_TEXT_NOT_IN_REGATTA"),
                                 at, true);
    }
}

// Detaches the widgets from the member's record before the base class tears the row down.
void CoopUserElementUIBehaviour::OnDestroy() {
    if (m_User != nullptr) {
        if (const auto record = MainManager::UserData::GetUserData(m_User->uid)) {
            record->UnsetUserDataFromUI(farmNameText.Get(), icon.Get(), nullptr, levelText.Get());
        }
    }
    ScrollRectElementUIBehaviour::OnDestroy();
}
