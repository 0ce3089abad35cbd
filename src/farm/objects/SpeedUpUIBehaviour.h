#pragma once

#include "engine/core/Component.h"

class FishingSpotBehaviour;

// The speed-up panel over a fishing spot (map objects); the least form until
// the panel is built: it only hears that it is to close.
class SpeedUpUIBehaviour : public engine::Component {
public:
    // Opens the panel over the spot, or closes it for none.
    void fishingSpotBehaviour(FishingSpotBehaviour* spot);
};
