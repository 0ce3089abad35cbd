#pragma once

#include "engine/data/JSONNode.h"

// The gifts the player received (social and visiting); answers neutrally until built.
class FriendGiftReceiveData {
public:
    static void UpdateFromProfile(const engine::JSONNode& answer);

    static void ResetParams();
};
