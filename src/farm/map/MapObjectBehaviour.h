#pragma once

#include "engine/data/JSONNode.h"

// A map object's shared parameters (farm map); answers neutrally until that subsystem is built.
class MapObjectBehaviour {
public:
    static void InitStaticParams(const engine::JSONNode& settings);
};
