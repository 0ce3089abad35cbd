#pragma once

#include "engine/core/Component.h"

// The HUD's card of the visited player (visiting); answers neutrally until
// visiting's card is built.
class PlayerUIBehaviour : public engine::Component {
public:
    // Wires the card's buttons, once when the HUD starts.
    void Initialize();
};
