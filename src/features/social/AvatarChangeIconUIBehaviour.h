#pragma once

#include "engine/core/Ref.h"
#include "src/features/social/BaseAvatarData.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

namespace engine {
class RawImage;
}  // namespace engine

// The HUD's avatar button: an event icon that shows the player's current
// avatar and follows every change of it.
class AvatarChangeIconUIBehaviour : public BaseEventIconUIBehaviour {
public:
    static constexpr const char* kAvatarImageName = "AvatarImage";

    // The event icon's own set-up, then the avatar.
    void Initialize() override;
    // Listens (once) to the own avatar's changes and delivers its picture.
    void OnUpdateAvatar();

    // The widget that shows the avatar: the child of kAvatarImageName, made
    // inside the button when the scene has none.
    engine::Ref<engine::RawImage> avatarImage;

private:
    engine::RawImage* AvatarImage();
    BaseAvatarData::Callback m_OnChanged;
};
