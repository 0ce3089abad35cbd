#pragma once

#include "engine/data/JSONNode.h"

// The island container (trade islands); answers neutrally until that subsystem is built.
class IslandContainerBehaviour {
public:
    static void Initialize(const engine::JSONNode& config, const engine::JSONNode& islands);
    static void InitByStaticParams();
};
