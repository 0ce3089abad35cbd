#pragma once

#include "engine/core/Component.h"

// The captains' club building on the outer map (outer map).
class OutmapCaptainsClubBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // The map object's answer to a tap (its window or its lock message).
    void HandleClick();
};
