#pragma once

#include "engine/core/Component.h"

// A friend's gift standing on the map (social and visiting); answers
// neutrally until that subsystem is built.
class FriendGiftBehaviour : public engine::Component {
public:
    // Collects the gift once: request, icon flight, the sender's name.
    void CollectGift();
};
