#pragma once

#include "engine/data/JSONNode.h"

// The fortune wheel on the outer map (outer map); answers neutrally until built.
class OutmapFortuneWheelBehaviour {
public:
    static void UpdateProfileData(const engine::JSONNode& answer);
};
