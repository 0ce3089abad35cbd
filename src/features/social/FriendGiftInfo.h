#pragma once

#include "engine/data/JSONNode.h"

// The friend gifts' configuration (social); answers neutrally until that subsystem is built.
class FriendGiftInfo {
public:
    static void InitConfig(const engine::JSONNode& settings);
    static void ResetParams();
};
