#pragma once

// The friend gifts received (social); answers neutrally until that subsystem is built.
class FriendGiftReceiveData {
public:
    static void ResetParams();
};
