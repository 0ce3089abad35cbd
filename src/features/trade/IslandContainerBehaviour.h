#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Bounds.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class GameObject;
}

// The farm scene's one island object: dressed anew for the island being
// visited, it sends the islands request at start-up and digs the treasure.
class IslandContainerBehaviour : public engine::Component {
public:
    static void Initialize(const engine::JSONNode& config, const engine::JSONNode& islands);
    static void InitByStaticParams();
    // World bounds of the container's box collider: the camera stays inside them at an island.
    static std::optional<engine::Bounds> GetAreaBounds();

    // --- the visited island, as the radial menu reads it ---------------------------
    // Digs for the visited island's treasure with one of its keys.
    static void FindTreasure();
    // Leaves the island for the farm; with `isShowPirate` the camera then
    // glides to the pirate who trades the keys.
    static void ReturnToFarm(bool isShowPirate);
    // Travels to the island of this server id (the same text as its client name).
    static void VisitIsland(const std::string& sname);
    // The dig's answer: pieces recorded, rewards flown or credited, progress applied.
    static void OnFindTreasure(const engine::JSONNode& answer);
    // The scene's container, or null.
    static IslandContainerBehaviour* Singleton();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // The island being visited; none on the farm.
        TreasureIslandBehaviour::Data* currentIslandData = nullptr;
    };
    static State state;

public:
    // The treasure's map object on the visited island.
    engine::Ref<engine::GameObject> treasure;
    // The island's ship: what the island's goods fly to.
    engine::Ref<engine::GameObject> ship;

    static inline TreasureIslandBehaviour::Data*& currentIslandData = state.currentIslandData;
    static void ResetStaticParams() { state = State{}; }
};
inline IslandContainerBehaviour::State IslandContainerBehaviour::state;
