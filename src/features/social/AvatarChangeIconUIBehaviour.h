#pragma once

#include "src/ui/hud/BaseEventIconUIBehaviour.h"

// The HUD's avatar button: an event icon that shows the player's current
// avatar (avatars). It is an event icon as any other; following the avatar
// comes with the avatars and answers neutrally until then.
class AvatarChangeIconUIBehaviour : public BaseEventIconUIBehaviour {
public:
    // Sets the icon up as every event icon; showing the player's avatar and
    // listening for its changes is the avatars' part.
    void Initialize() override;
    // Reloads the picture of the player's avatar.
    void OnUpdateAvatar();
};
