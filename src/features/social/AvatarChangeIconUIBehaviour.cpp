/*
 * Shows the player's own avatar on a HUD button and keeps it current. Initialize and the change
 * listener both lead to OnUpdateAvatar, which registers the listener and asks the avatar holder to
 * load the picture into the widget that AvatarImage finds or creates.
 */
#include "src/features/social/AvatarChangeIconUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/core/UserData.h"
#include "src/features/social/ChoosenUserAvatarData.h"

void AvatarChangeIconUIBehaviour::Initialize() {
    BaseEventIconUIBehaviour::Initialize();
    OnUpdateAvatar();
}

// Looks the widget up on first use and keeps it in avatarImage. An existing child keeps its own
// layout; a new one gets the anchors below.
engine::RawImage* AvatarChangeIconUIBehaviour::AvatarImage() {
    if (!avatarImage) {
        engine::GameObject* child = gameObject().FindChild(kAvatarImageName);
        if (child == nullptr) {
            child = gameObject().CreateChild(kAvatarImageName);
            engine::RectTransform* rect = engine::RectTransform::Of(*child);
            // Inside the button's round frame.
            rect->SetAnchorMin({0.1f, 0.1f});
            // With anchors from 0.1 to 0.9 and no size delta, the picture covers 80% of each side:
            // 80 units in a button 100 wide.
            rect->SetAnchorMax({0.9f, 0.9f});
            rect->SetSizeDelta({0.0f, 0.0f});
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        avatarImage = child->GetComponent<engine::RawImage>();
        if (!avatarImage) {
            auto* image = child->AddComponent<engine::RawImage>();
            // The button under it takes the tap.
            image->SetRaycastTarget(false);
            avatarImage = image;
        }
    }
    return avatarImage.Get();
}

void AvatarChangeIconUIBehaviour::OnUpdateAvatar() {
    auto mine = MainManager::UserData::GetMyUserData();
    // Without user data or an avatar holder no listener is added either, so the picture waits for
    // another call.
    if (!mine || !mine->avatarData) {
        return;
    }
    const std::shared_ptr<ChoosenUserAvatarData>& holder = mine->avatarData;
    // The callback is made once and reused: copies of a Callback compare equal, while one made
    // anew at each change would count as a different listener.
    if (!m_OnChanged) {
        const engine::Ref<AvatarChangeIconUIBehaviour> self(this);
        m_OnChanged = [self] {
            if (AvatarChangeIconUIBehaviour* icon = self.Get()) {
                icon->OnUpdateAvatar();
            }
        };
    }
    holder->AddAvatarChangedListener(m_OnChanged);
    holder->LoadAvatar(AvatarImage(), nullptr);
}
