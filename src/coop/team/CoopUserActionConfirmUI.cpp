/*
 * Asks the player to confirm an action on a co-op member and runs the caller's callback when he
 * agrees. SetUserAction is the way in: it prepares the window on first use, stores the callback,
 * the user and the action, shows the window and fills in its texts and pictures. The OK button
 * runs the stored callback and hides the window, while cancel and close just hide it. One window
 * serves successive questions, so each call replaces what the last one stored and sets the
 * pictures anew.
 */
#include "src/coop/team/CoopUserActionConfirmUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

using coop_team::kClose;
using coop_team::ShowObject;
using engine::Color;
using engine::kWhite;
using engine::Vector2;

constexpr Color kNo{0.86f, 0.22f, 0.24f, 1.0f};

// The picture of a name on the image; the empty sprite where the content has none.
void ShowPicture(engine::Image* image, const std::string& name) {
    // The image may be unset, in which case there is nothing to show.
    if (image == nullptr) {
        return;
    }
    auto sprite = name.empty() ? MainManagerSprites::nullSprite() : MainManagerSprites::LoadSpriteIcon(name);
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetColor(kWhite);
}

// Builds the window's look and writes its controls into the owner's fields. Initialize calls it
// when the OK button is unset, and wires the clicks afterwards.
void BuildWindow(CoopUserActionConfirmUI& owner) {
    engine::GameObject& window = owner.gameObject();
    engine::GameObject* body = window.FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& panel = BuiltInLook::Panel(body != nullptr ? *body : window, "Panel", {0.f, 0.f}, {960.f, 620.f});
    owner.headerText = BuiltInLook::AddText(panel, "Header", {0.f, 240.f}, {760.f, 80.f}, 54, BuiltInLook::kTitleInk);

    // The action's picture and the co-op's logo share one place at the left, centred at -300 and
    // 40. SetUserAction shows one and hides the other.
    engine::Image* picture = BuiltInLook::Image(panel, "ActionPicture", {-300.f, 40.f}, {180.f, 180.f}, kWhite);
    owner.actionTypeImageGO = &picture->gameObject();
    owner.actionTypeImage = picture;
    engine::GameObject& logo = *panel.CreateChild("CoopLogo");
    BuiltInLook::Place(logo, {-300.f, 40.f}, {180.f, 200.f});
    // The tapestry is made before the sign so that the sign lies over it. Both are children of the
    // logo object, so one switch shows or hides the pair.
    owner.coopLogoBkgImage = BuiltInLook::Image(logo, "Tapestry", {0.f, 0.f}, {160.f, 190.f}, kWhite);
    owner.coopLogoImage = BuiltInLook::Image(logo, "Sign", {0.f, 10.f}, {120.f, 120.f}, kWhite);
    owner.coopLogoImageGO = &logo;

    owner.descriptionText =
        BuiltInLook::AddText(panel, "Description", {110.f, 40.f}, {580.f, 220.f}, 32, BuiltInLook::kInk);
    owner.okButton = BuiltInLook::LabelledButton(panel, "OkButton", {-190.f, -210.f}, {320.f, 110.f},
                                                 BuiltInLook::kGreen, &owner.m_OkButtonText, 44);
    owner.cancelButton = BuiltInLook::LabelledButton(panel, "CancelButton", {190.f, -210.f}, {320.f, 110.f}, kNo,
                                                     &owner.m_CancelButtonText, 44);
    // LabelledButton hands the caption back through a reference. The cross is fixed text, so a
    // local one is enough and the owner has no field for it.
    engine::Ref<engine::Text> cross;
    owner.closeButton =
        BuiltInLook::LabelledButton(panel, "CloseButton", {450.f, 280.f}, {100.f, 100.f}, kClose, &cross, 60, {10.f, 10.f});
    BuiltInLook::SetText(cross.Get(), "X");
}

}  // namespace

// Gives the text key of the question for an action. The keys follow no common pattern, so a new
// action needs its own case here; without one the key is empty.
const char* CoopUserActionConfirmUI::DescriptionKey(ActionType type) {
    switch (type) {
        case ActionType::Promote:
            return "NOTIFICATION_WINDOW_COOP_WINDOW_MEMBER_PROMOTE_TEXT";
        case ActionType::Demote:
            return "NOTIFICATION_WINDOW_COOP_WINDOW_MEMBER_DEMOTE_TEXT";
        case ActionType::BlockCoopEventParticipating:
            return "NOTIFICATION_WINDOW_COOP_WINDOW_MEMBER_REGATTA_PARTICIPATE_TEXT";
        case ActionType::Kick:
            return "NOTIFICATION_WINDOW_CLAN_WINDOW_MEMBER_NODE_KICK";
        default:
            return "";
    }
}

// Runs once; later calls return at once, so the clicks are not subscribed twice. SetUserAction
// calls it too, so the window may be used before anything else has initialized it.
void CoopUserActionConfirmUI::Initialize() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // The OK button tells whether the look already exists. If it is unset the whole look is built,
    // and this has to come before the subscriptions below, which read the buttons.
    if (!okButton) {
        BuildWindow(*this);
    }
    // The handlers hold a Ref and look it up at each click instead of keeping a bare this pointer,
    // and do nothing if it gives null.
    const engine::Ref<CoopUserActionConfirmUI> self(this);
    const auto hide = [self] {
        if (CoopUserActionConfirmUI* confirm = self.Get()) {
            confirm->Hide();
        }
    };
    for (engine::Button* button : {closeButton.Get(), cancelButton.Get()}) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe(hide));
        }
    }
    // The window's own back button already hides it.
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self] {
            if (CoopUserActionConfirmUI* confirm = self.Get()) {
                confirm->AcceptButtonClick();
            }
        }));
    }
    // These captions are the same for each action, so they are set once here; the header and the
    // description change with each question.
    BuiltInLook::SetText(m_OkButtonText.Get(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_YES"));
    BuiltInLook::SetText(m_CancelButtonText.Get(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_NO"));
    if (BaseUIBehaviour* base = baseUI.Get()) {
        base->UpdateVisuals();
    }
}

// Opens the question. The callback may be empty, in which case OK just closes the window, and the
// user may be null, which leaves the header empty.
void CoopUserActionConfirmUI::SetUserAction(std::function<void()> callback,
                                            std::shared_ptr<CoopHouseBehaviour::User> user, ActionType type) {
    Initialize();
    OnOk = std::move(callback);
    m_User = std::move(user);
    actionType = type;
    // The window is shown by its object's name, so that name has to be the one the UI manager
    // knows it by. Without a manager the fields are still filled.
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
    const auto record = m_User ? MainManager::UserData::GetUserData(m_User->uid) : nullptr;
    BuiltInLook::SetText(headerText.Get(), record ? record->username() : std::string());
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText(DescriptionKey(type)));
    // Removing a member shows the co-op's logo, the other actions show a picture of their own.
    // Both objects are set on each call because the last question may have left them the other way
    // round.
    ShowObject(actionTypeImageGO, type != ActionType::Kick);
    ShowObject(coopLogoImageGO, type == ActionType::Kick);
    switch (type) {
        case ActionType::Promote:
            ShowPicture(actionTypeImage.Get(), PROMOTE_SPRITE);
            break;
        case ActionType::Demote:
            ShowPicture(actionTypeImage.Get(), DEMOTE_SPRITE);
            break;
        case ActionType::BlockCoopEventParticipating:
            ShowPicture(actionTypeImage.Get(), REGATTA_REFUSE_SPRITE);
            break;
        case ActionType::Kick: {
            const auto coop = m_User ? m_User->coop() : nullptr;
            // Both pictures come from one logo name: "rose" would give "rose_sign" and
            // "rose_tapestry". Without a user, a co-op or a logo the name stays empty and no
            // suffix is added, so ShowPicture puts in the empty sprite instead of looking up a
            // bare "_sign".
            const std::string logo = coop ? coop->logo.localeTitle : std::string();
            ShowPicture(coopLogoImage.Get(), logo.empty() ? std::string() : logo + "_sign");
            ShowPicture(coopLogoBkgImage.Get(), logo.empty() ? std::string() : logo + "_tapestry");
            break;
        }
        default:
            // Clears the picture, which could otherwise still be that of an earlier question.
            ShowPicture(actionTypeImage.Get(), {});
            break;
    }
}

void CoopUserActionConfirmUI::AcceptButtonClick() {
    // Taken first: the action may ask another question, which replaces it.
    std::function<void()> action = std::move(OnOk);
    // A moved-from function is left in an unspecified state, so it is emptied explicitly. A second
    // click then finds no action to run.
    OnOk = nullptr;
    if (action) {
        action();
    }
    Hide();
}

// Closes the window through its base behaviour and does nothing without one. The stored callback
// is not run.
void CoopUserActionConfirmUI::Hide() {
    if (BaseUIBehaviour* base = baseUI.Get()) {
        base->Hide();
    }
}
