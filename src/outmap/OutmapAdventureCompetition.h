#pragma once

#include "engine/core/Component.h"

// The adventure competition's perk store building on the outer map (outer map).
class OutmapAdventureCompetition : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // The map object's answer to a tap (its window or its lock message).
    void HandleClick();
    // Its first content set-up with the other outer-map buildings.
    void InitializeContent();
};
