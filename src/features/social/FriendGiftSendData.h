#pragma once

// The friend gifts sent (social); answers neutrally until that subsystem is built.
class FriendGiftSendData {
public:
    static void ResetParams();
};
