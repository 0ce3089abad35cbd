#pragma once

#include <optional>

#include "engine/scene/Bounds.h"

// The farm's tiles (farm map); answers neutrally until that subsystem is built.
class TerrainManager {
public:
    static void Initialize();
    static void InitializeContent();
    static void ResetStaticParams();
    // World bounds of the ground's collider: the farm camera stays inside them.
    static std::optional<engine::Bounds> FloorBounds();
};
