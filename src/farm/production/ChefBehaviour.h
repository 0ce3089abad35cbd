#pragma once

#include "engine/data/JSONNode.h"

// The chef (production); answers neutrally until that subsystem is built.
class ChefBehaviour {
public:
    static void Initialize(const engine::JSONNode& answer);
    static void InitByStaticParams();
    static bool isIdle();
};
