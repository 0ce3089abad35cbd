#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class BoxCollider2D;
class Text;
}
class IslandObjectBehaviour;
class IslandTraderBehaviour;

// The farm scene's one island object: dressed anew for the island being
// visited, it sends the islands request at start-up and digs the treasure.
class IslandContainerBehaviour : public engine::Component {
public:
    // The template the farm scene's container is built from.
    static constexpr const char* kTemplateName = "IslandContainer";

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
    // `askedIsland`: the server id of the island dug; none takes the one shown.
    static void OnFindTreasure(const engine::JSONNode& answer, const std::string& askedIsland = {});
    // The scene's container, or null.
    static IslandContainerBehaviour* Singleton();
    // A travel to an island or back is under way (its curtain is up).
    static bool isTravelling();

    // The curtain sequence both directions share; `callback` moves the camera.
    engine::Routine VisitingIslandCoroutine(std::function<void()> callback, bool isShowPirate);

    // --- the island's objects ----------------------------------------------------
    // Enters the object under `map_id` (0: the next free id); the first object
    // of an id keeps it.
    void RegisterMapObjectBehaviour(IslandObjectBehaviour* mapObjectBehaviour, std::uint64_t map_id);
    void UnregisterMapObjectBehaviour(IslandObjectBehaviour* mapObjectBehaviour);
    // The island objects' draw order, back to front.
    void Sort();
    const std::map<std::uint64_t, engine::Ref<IslandObjectBehaviour>>& mapObjects() const { return m_MapObjects; }
    // The registered ids in the order they were registered: the draw order's pass walks them so.
    const std::vector<std::uint64_t>& registryOrder() const { return m_RegistryOrder; }

    // The island is shown (during a visit) or put away (on the farm).
    bool isShown() const { return m_Shown; }

    void Awake() override;
    void LateUpdate() override;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // The island being visited (or last visited); none before the first visit.
        TreasureIslandBehaviour::Data* currentIslandData = nullptr;
        bool travelling = false;
    };
    static State state;

    engine::Routine VisitRoutine(TreasureIslandBehaviour::Data* island);
    engine::Routine DressForIsland(TreasureIslandBehaviour::Data* island);
    engine::Routine OpenCollectionLater(TreasureIslandBehaviour::Data* island);
    void PlaceLabel();
    // The container stays active (its routines run on it); its content comes and goes.
    void ShowContent(bool shown);
    static void ShowPirate();
    static void BuildFromTemplate();

    std::map<std::uint64_t, engine::Ref<IslandObjectBehaviour>> m_MapObjects;
    std::vector<std::uint64_t> m_RegistryOrder;
    std::uint64_t map_id_counter = 1;
    bool m_Shown = true;
    float lastCameraOrthographicSize = 0.f;
    engine::Vector3 lastCameraPosition{0.f, 0.f, 0.f};

public:
    // The treasure's map object on the visited island.
    engine::Ref<engine::GameObject> treasure;
    // The island's ship: what the island's goods fly to.
    engine::Ref<engine::GameObject> ship;
    engine::Ref<IslandObjectBehaviour> sign, stone, marketStand, treasureObject, shipObject;
    engine::Ref<IslandTraderBehaviour> trader;
    engine::Ref<engine::SpriteRenderer> islandSpriteRenderer, islandWater, signGround, signShadow;
    // The island's title over the sign.
    engine::Ref<engine::Text> islandSignTitleText;
    engine::Ref<engine::BoxCollider2D> area;
    engine::Vector3 islandTextOffset{-0.2f, 4.f, 0.f};

    static inline TreasureIslandBehaviour::Data*& currentIslandData = state.currentIslandData;
    static void ResetStaticParams() { state = State{}; }
};
inline IslandContainerBehaviour::State IslandContainerBehaviour::state;
