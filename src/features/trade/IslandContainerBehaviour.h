#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Bounds.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class GameObject;
}

// The island container (trade islands); answers neutrally until that subsystem is built.
// The visit's container is this component on its object.
class IslandContainerBehaviour : public engine::Component {
public:
    static void Initialize(const engine::JSONNode& config, const engine::JSONNode& islands);
    static void InitByStaticParams();
    // World bounds of the container's box collider: the camera stays inside them at an island.
    static std::optional<engine::Bounds> GetAreaBounds();

    // --- the island being visited ------------------------------------------------
    // The visited island's state; null when none is visited.
    TreasureIslandBehaviour::Data* currentIslandData = nullptr;
    // The treasure's map object.
    engine::Ref<engine::GameObject> treasure;
};
