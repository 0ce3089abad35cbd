#pragma once

#include "src/features/trade/TreasureIslandBehaviour.h"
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

    // --- the visited island, as the radial menu reads it ---------------------------
    // Digs for the visited island's treasure with one of its keys.
    static void FindTreasure();
    // Leaves the island for the farm; the travel comes with the islands.
    static void ReturnToFarm(bool isShowPirate);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // The island being visited; none on the farm.
        std::optional<TreasureIslandBehaviour::Data> currentIslandData;
    };
    static State state;

public:
    // The treasure's map object on the visited island.
    engine::Ref<engine::GameObject> treasure;
    // The island's ship: what the island's goods fly to.
    engine::Ref<engine::GameObject> ship;

    static inline std::optional<TreasureIslandBehaviour::Data>& currentIslandData = state.currentIslandData;
    static void ResetStaticParams() { state = State{}; }
};
inline IslandContainerBehaviour::State IslandContainerBehaviour::state;
