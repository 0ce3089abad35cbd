#pragma once

#include "engine/data/JSONNode.h"

// The gifts the player sends (social and visiting); answers neutrally until built.
class FriendGiftSendData {
public:
    static void UpdateFromProfile(const engine::JSONNode& answer);

    static void ResetParams();
};
