#pragma once

#include "engine/data/JSONNode.h"

// A production building (production); answers neutrally until that subsystem is built.
class BaseProductionBehaviour {
public:
    static void InitStaticValues(const engine::JSONNode& settings);
};
