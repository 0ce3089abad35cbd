#pragma once

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

// The HUD's card of the visited player (visiting); answers neutrally until
// visiting's card is built.
class PlayerUIBehaviour : public engine::Component {
public:
    // Wires the card's buttons, once when the HUD starts.
    void Initialize();
    // Shows the visited player's profile; null for the virtual neighbour.
    void Set(const engine::JSONNode& friendProfile);

    // The visited player's avatar; empty until the card is built.
    engine::Ref<engine::RawImage> icon;
};
