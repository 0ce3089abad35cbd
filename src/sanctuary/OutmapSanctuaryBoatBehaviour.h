#pragma once

#include "engine/core/Component.h"

// The boat to the sanctuary, moored on the farm's outer map (sanctuary).
class OutmapSanctuaryBoatBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // The map object's answer to a tap (the short sanctuary orders window).
    void HandleClick();
};
