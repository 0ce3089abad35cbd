#pragma once

// The avatar choice window of the farm (avatars); answers neutrally until
// that window is built.
class ChooseAvatarUIBehaviour {
public:
    // Opens the avatar choice.
    static void Show();
};
