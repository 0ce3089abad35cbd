#pragma once

#include "engine/data/JSONNode.h"

// A map object's shared parameters (farm map); answers neutrally until that subsystem is built.
class MapObjectBehaviour {
public:
    static void InitStaticParams(const engine::JSONNode& settings);

    // The configuration's shadow record.
    struct Shadows {
        // Gives each entry its client id and indexes the entries by it.
        static void Reparse(const engine::JSONNode& shadows);
    };
};
