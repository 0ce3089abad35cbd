#pragma once

#include "src/features/trade/TreasureIslandBehaviour.h"
#include <optional>

#include "engine/data/JSONNode.h"
#include "engine/scene/Bounds.h"

// The island container (trade islands); answers neutrally until that subsystem is built.
class IslandContainerBehaviour {
public:
    static void Initialize(const engine::JSONNode& config, const engine::JSONNode& islands);
    static void InitByStaticParams();
    // World bounds of the container's box collider: the camera stays inside them at an island.
    static std::optional<engine::Bounds> GetAreaBounds();
    // The island being visited; none on the farm.
    static const TreasureIslandBehaviour::Data* currentIslandData();
    // Leaves the trade island for the farm.
    static void ReturnToFarm(bool isShowPirate);
};
