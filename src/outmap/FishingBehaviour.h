#pragma once

#include "engine/data/JSONNode.h"

// The fishing pier (outer map); answers neutrally until that subsystem is built.
class FishingBehaviour {
public:
    static void InitializeFromServer(const engine::JSONNode& config);
};
