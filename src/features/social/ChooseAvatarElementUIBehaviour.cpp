/*
 * Shows one avatar option as a cell of the chooser's scroll list and handles taps on it. The list
 * gives the cell a number, OnVirtualNumberSet turns it into an option, and UpdateAvatar swaps the
 * picture and refreshes the look. A tap passes the option to the parent window; for the Facebook
 * option without a login it first goes through login, picture loading and linking, each step
 * calling back into this cell. The selected and current avatars are read from the parent window,
 * not stored here.
 */
#include "src/features/social/ChooseAvatarElementUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/settings/FBWrapper.h"
#include "src/settings/SettingsUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using engine::kWhite;

constexpr engine::Color kFrame{0.93f, 0.84f, 0.66f, 1.0f};
constexpr engine::Color kFrameSelected{0.99f, 0.76f, 0.30f, 1.0f};
constexpr engine::Color kLocked{0.45f, 0.45f, 0.45f, 0.75f};

}  // namespace

// Creates the whole cell in code and returns its root. It leaves parentWindow unset, and until
// that is assigned the cell shows no option and ignores taps.
engine::GameObject* ChooseAvatarElementUIBehaviour::Build(engine::GameObject& parent, engine::Vector2 size) {
    engine::GameObject* root = parent.CreateChild("Avatar");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<ChooseAvatarElementUIBehaviour>();
    // The frame lights while selected; the picture greys while locked.
    engine::Image* frame = BuiltInLook::Image(*root, "Frame", {0.0f, 0.0f}, {size.x - 12.0f, size.y - 12.0f}, kFrame,
                                              true);
    row->selectButton = frame->gameObject().AddComponent<engine::Button>();
    row->selectedTargetUI =
        BuiltInLook::ColourStates(frame->gameObject(), *frame, kFrame, kFrameSelected, kFrame, kFrame);
    engine::GameObject* picture = frame->gameObject().CreateChild("Picture");
    // The picture is 24 units smaller than the frame on each axis, which leaves a 12-unit border
    // that shows the frame's colour: for a 200-unit cell, 188 against 164.
    BuiltInLook::Place(*picture, {0.0f, 0.0f}, {size.x - 36.0f, size.y - 36.0f});
    auto* image = picture->AddComponent<engine::RawImage>();
    image->SetRaycastTarget(false);
    row->avatarImage = image;
    row->usableTargetUI = BuiltInLook::ColourStates(*picture, *image, kWhite, kWhite, kLocked, kWhite);
    // Offset from the cell's centre towards the lower right corner: a 200 by 200 cell puts the
    // mark at (70, -70).
    engine::Image* mark = BuiltInLook::Image(*root, "Mark", {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {size.x * 0.5f - 30.0f, -size.y * 0.5f + 30.0f}, {44.0f, 44.0f},
                                             BuiltInLook::kGreen);
    BuiltInLook::SetIcon(mark, "ui_check_mark");
    row->mark = &mark->gameObject();
    mark->gameObject().SetActive(false);
    return root;
}

void ChooseAvatarElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    if (engine::Button* button = selectButton.Get()) {
        const engine::Ref<ChooseAvatarElementUIBehaviour> self(this);
        // The subscription is kept in m_Click, and the handler reaches the cell through a Ref, so
        // a tap after the cell is destroyed does nothing.
        m_Click = button->onClick().Subscribe([self] {
            if (ChooseAvatarElementUIBehaviour* row = self.Get()) {
                row->SelectAvatar();
            }
        });
    }
}

// Cells are reused as the list scrolls, so the option is looked up anew for each number. A missing
// window or a number outside the list gives a null option, which clears the cell's data.
void ChooseAvatarElementUIBehaviour::OnVirtualNumberSet(int /*virtualNumber*/) {
    std::shared_ptr<BaseAvatarData> option;
    if (ChooseAvatarWindowPrefabUIBehaviour* body = parentWindow.Get()) {
        const int index = realNumber();
        const auto& options = body->mainScrollRectAvatarList;
        if (index >= 0 && index < static_cast<int>(options.size())) {
            option = options[static_cast<std::size_t>(index)];
        }
    }
    UpdateAvatar(std::move(option));
}

// Options are compared by pointer. A different one unloads the old picture before loading its own;
// the same one just has its picture invalidated, so a refresh of the list does not start from
// nothing.
void ChooseAvatarElementUIBehaviour::UpdateAvatar(std::shared_ptr<BaseAvatarData> option) {
    ChooseAvatarWindowPrefabUIBehaviour* body = parentWindow.Get();
    BaseAvatarData::Callback callback;
    // The callback is set just for a Facebook option whose picture still has to be loaded; it
    // tells the window once that is done. In other cases it stays empty.
    if (body != nullptr && option && option->GetAvatarType() == BaseAvatarData::AvatarType::Facebook &&
        option->NeedLoadAvatar()) {
        const engine::Ref<ChooseAvatarWindowPrefabUIBehaviour> window(body);
        callback = [window] {
            if (ChooseAvatarWindowPrefabUIBehaviour* w = window.Get()) {
                w->OnFacebookLogin();
            }
        };
    }
    if (option != m_AvatarData) {
        // The hint animation belongs to the option shown before, so it is stopped and hidden when
        // the cell changes hands.
        if (engine::Animation* hint = tutorialAnimation.Get()) {
            hint->Stop();
            hint->gameObject().SetActive(false);
        }
        // This must come before m_AvatarData is replaced, since the old option is the one that has
        // to let go of the widget.
        if (m_AvatarData) {
            m_AvatarData->UnloadAvatarFromUI(avatarImage.Get(), nullptr);
        }
        m_AvatarData = std::move(option);
        if (m_AvatarData) {
            m_AvatarData->LoadAvatarToUI(avatarImage.Get(), callback);
        }
    } else if (m_AvatarData) {
        m_AvatarData->InvalidateAvatarUI(avatarImage.Get(), callback);
    }
    // Both checks read m_AvatarData, so they run after the swap; they also run when the option is
    // unchanged, because the window's selection may have moved.
    CheckSelected();
    CheckUsing();
}

void ChooseAvatarElementUIBehaviour::CheckSelected() {
    ChooseAvatarWindowPrefabUIBehaviour* body = parentWindow.Get();
    // The Facebook option looks usable even when CanUse says no, because tapping it is what starts
    // the login.
    const bool usable = m_AvatarData && (m_AvatarData->CanUse() ||
                                         m_AvatarData->GetAvatarType() == BaseAvatarData::AvatarType::Facebook);
    if (TargetUIBehaviour* look = usableTargetUI.Get()) {
        look->SetState(usable ? TargetUIBehaviour::State::Normal : TargetUIBehaviour::State::Disabled);
    }
    // Selected means highlighted in the window; the avatar actually in use is a separate value,
    // shown by the mark in CheckUsing.
    const bool selected = body != nullptr && m_AvatarData && body->selectedAvatarData == m_AvatarData;
    if (TargetUIBehaviour* look = selectedTargetUI.Get()) {
        look->SetState(selected ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
    }
}

void ChooseAvatarElementUIBehaviour::CheckUsing() {
    ChooseAvatarWindowPrefabUIBehaviour* body = parentWindow.Get();
    const bool current = body != nullptr && m_AvatarData && body->currentAvatarData &&
                         body->currentAvatarData->currentAvatar == m_AvatarData;
    if (engine::GameObject* shown = mark.Get(); shown != nullptr && shown->activeSelf() != current) {
        shown->SetActive(current);
    }
}

void ChooseAvatarElementUIBehaviour::SelectAvatar() {
    ChooseAvatarWindowPrefabUIBehaviour* body = parentWindow.Get();
    if (!m_AvatarData || body == nullptr) {
        return;
    }
    // Options of other kinds go straight to the window, locked ones included: CanUse is not tested
    // here. The Facebook option does so when the player is already logged in.
    if (m_AvatarData->GetAvatarType() != BaseAvatarData::AvatarType::Facebook || FBWrapper::isLoggedIn()) {
        body->SelectAvatar(m_AvatarData, false);
        return;
    }
    const engine::Ref<ChooseAvatarElementUIBehaviour> self(this);
    // The answer may come after the cell is destroyed, hence the Ref.
    FBWrapper::LoginWithReadPermissions([self](const std::string& result) {
        if (ChooseAvatarElementUIBehaviour* row = self.Get()) {
            row->OnFBLogin(result);
        }
    });
}

void ChooseAvatarElementUIBehaviour::OnFBLogin(const std::string& /*result*/) {
    // A cancelled or failed login leaves the selection as it was.
    if (!FBWrapper::isLoggedIn()) {
        // The result text is not read; the login state alone decides whether to go on.
        return;
    }
    SettingsUIBehaviour::LinkAction linkAction;
    // Without a settings window linkAction stays empty, and the picture is requested all the same.
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->settingsUI) {
        linkAction = &SettingsUIBehaviour::OnLink;
    }
    const engine::Ref<ChooseAvatarElementUIBehaviour> self(this);
    SettingsUIBehaviour::LoadFBPicture(std::move(linkAction), true, [self] {
        if (ChooseAvatarElementUIBehaviour* row = self.Get()) {
            row->OnLinkToFacebook();
        }
    });
}

// Runs after login and loading, by which time the list may have given this cell another option.
// The type is therefore tested again, so that a different avatar is not selected by mistake.
void ChooseAvatarElementUIBehaviour::OnLinkToFacebook() {
    if (!m_AvatarData) {
        return;
    }
    ChooseAvatarWindowPrefabUIBehaviour* body = parentWindow.Get();
    if (body != nullptr && m_AvatarData->GetAvatarType() == BaseAvatarData::AvatarType::Facebook) {
        body->SelectAvatar(m_AvatarData, false);
    }
    // Refreshes whatever option the cell holds now, so that a picture which has just arrived can
    // replace the one on show.
    m_AvatarData->InvalidateAvatarUI(avatarImage.Get(), nullptr);
}
