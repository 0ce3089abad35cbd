#pragma once

#include "engine/data/JSONNode.h"

// The order truck (orders); answers neutrally until that subsystem is built.
class TruckBehaviour {
public:
    static void InitStaticParams(const engine::JSONNode& config);
};
