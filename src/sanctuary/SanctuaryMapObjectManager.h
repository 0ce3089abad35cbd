#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryHurdleBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"

namespace engine {
class ObjectTemplate;
class SpriteRenderer;
}  // namespace engine

class OutmapLeoBehaviour;
class SanctuaryTerrainManager;

// Everything that stands on the sanctuary island: the island picture, the
// ship moored there, the keeper, the collected wild animals and the hurdles.
// A component of the farm scene: it builds the island when the player
// arrives and takes it down when the player leaves, keeps the island's
// registry of objects by map id, draws them in order and limits how many
// animals walk at once. Also the travel between the farm and the island.
//
// Main thread only. Its configuration is class-wide and outlives the scene;
// the registry, the counter and the guards belong to the scene's instance.
class SanctuaryMapObjectManager : public engine::Component {
public:
    using MapId = std::uint64_t;

    // --- the travel -------------------------------------------------------------
    // Travels to the sanctuary island: the island shows, and under the
    // curtain the camera and the HUD switch to it and its objects are placed.
    static void VisitSanctuary();
    // Travels from the island back to the farm; nothing until an arrival has
    // finished (nor during another return). During the pinecone lesson the
    // camera comes back to the pinecones' land instead of the usual place.
    static void ReturnToFarm();
    // One travel either way, started on the farm's root and not awaited:
    // `travelText` heads the travel window, `callback` switches the camera
    // under the curtain, `leaving` marks the return.
    static engine::Routine VisitingSanctuaryCoroutine(std::string travelText, std::function<void()> callback,
                                                      bool leaving);

    // The scene's manager, or null.
    static SanctuaryMapObjectManager* Singleton();

    // --- configuration and set-up -------------------------------------------------
    // Reads "sanctuary_data" (the walk settings, the zoom speed, the camera's
    // island views, the hurdles) and "shadows"."wildanimals" of the game
    // settings; nothing at all without the root. The profile is not read.
    static void Initialize(const engine::JSONNode& jsonNodeConfig, const engine::JSONNode& jsonNodeProfile);
    // Once per instance: the moored ship's content starts loading.
    void InitializeAfterFirstVisit();
    static void ResetStaticParams() { state = State{}; }

    // --- the island picture ----------------------------------------------------------
    // Builds the island picture under mainTransform (not awaited); nothing
    // while it stands.
    void CreateIsland();
    void RemoveIsland();

    // --- filling and emptying ----------------------------------------------------------
    // The keeper (outside the unlock tutorial, which brings him itself), the
    // collected animals and the hurdles, a few per frame, once the island's
    // grid is generated; completes when every animal's bundle is in.
    engine::Task<> PlaceMapObjects();
    // Every registered object, one per frame; the keeper is forgotten.
    engine::Task<> RemoveMapObjects();
    // Ends the placing or removing under way at its next step (a new one
    // ends the one before too); what it did so far stays. An object whose
    // making was under way goes again.
    void StopMapObjectsWork();
    // Stops that work and removes every registered object at once.
    void RemoveMapObjectsNow();
    // Raises the count of objects placed in this run and ends the frame
    // after each farm map's batch.
    engine::Routine UpdatePlacedObjectByFrameCounter();

    // --- the keeper ---------------------------------------------------------------------
    // Places a new keeper (not awaited).
    void PlaceLeoToMap();
    // Without a placed keeper, hiding and showing do nothing.
    void HideLeoOnMap();
    void ShowLeoOnMap();
    // The keeper is placed and shown.
    bool isLeoShown() const;

    // --- animals ------------------------------------------------------------------------
    // Lands a newly collected animal by its name id.
    engine::Task<> PlaceAnimal(std::string name_id);
    // A landing is under way: the island is not left meanwhile, so the
    // landing neither moves the farm's camera nor leaves an animal behind.
    bool isLandingRunning() const { return m_LandingsRunning > 0; }
    // The landing effect at position, scaled by the larger side of size.
    void LandingEffectPlay(engine::Vector2Int size, engine::Vector3 position);
    // A walking slot for the animal: true when it already walks or a slot is
    // free (the animal then walks), false at the limit.
    bool RegisterWalking(MapId map_id);
    void UnregisterWalking(MapId map_id);

    // --- registry and draw order -----------------------------------------------------------
    // Id 0 takes the next id of the counter. A present holder of the id is
    // removed first.
    void RegisterMapObjectBehaviour(SanctuaryMapObjectBehaviour* object, MapId map_id);
    void UnregisterMapObjectBehaviour(SanctuaryMapObjectBehaviour* object);
    // The registered object, or null.
    SanctuaryMapObjectBehaviour* GetMapObjectBehaviour(MapId map_id) const;
    const std::map<MapId, engine::Ref<SanctuaryMapObjectBehaviour>>& mapObjects() const { return m_MapObjects; }
    // The island's draw order: every registered object (but those out of
    // the sort), the ship and the keeper.
    void Sort();

    // --- the scene's parts ------------------------------------------------------------------
    // The island's tile grid.
    SanctuaryTerrainManager* terrainManager = nullptr;
    // The ship moored at the island ("outmap_sanctuary_ship_at_island"): the
    // scene object, whose grid component (when it has one) is always in the
    // draw order. May be missing.
    engine::Ref<engine::GameObject> ship;
    // The keeper placed for the current stay, or none.
    engine::Ref<OutmapLeoBehaviour> leo;
    // The parents of the keeper and the animals, of the hurdles and of the
    // island picture.
    engine::Ref<engine::GameObject> player_objects;
    engine::Ref<engine::GameObject> static_objects;
    engine::Ref<engine::GameObject> mainTransform;
    std::shared_ptr<const engine::ObjectTemplate> islandPrefab;
    engine::Ref<engine::GameObject> islandObject;
    std::vector<engine::Ref<engine::SpriteRenderer>> islandImageList;
    std::shared_ptr<const engine::ObjectTemplate> animalLandingPrefab;

    std::map<MapId, engine::Ref<SanctuaryMapObjectBehaviour>> m_MapObjects;
    // The animals on the island, by order id (their card name).
    std::map<std::string, engine::Ref<SanctuaryAnimalBehaviour>> animalsDict;
    int placedObjectByFrameCounter = 0;
    std::vector<MapId> m_WalkingAnimals;
    MapId map_id_counter = 1;
    bool isInitedAfterVisit = false;
    // The island objects are in place and the player can act on the island.
    bool isMapObjectsPlaced = false;

    // The island's bundle, where its templates and pictures are.
    static constexpr const char* kBundle = "sanctuary_island";
    static constexpr const char* kIslandPrefab = "SanctuaryIslandPrefab";
    static constexpr const char* kIslandSpritePrefix = "map_sanctuary_";
    static constexpr const char* kLeoPrefab = "outmap_leo";
    static constexpr const char* kHurdleNameId = "wildhurdle";
    static constexpr const char* kLandingSound = "animal_land";

    void Awake() override;
    // Switching the island's object off on the farm stops its routines where
    // they wait; the next switch-on starts again what they left undone.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::vector<SanctuaryHurdleBehaviour::Data> hurdles_location;
        float animalLandingEffectDuration = 1.5f;
        SanctuaryAnimalBehaviour::Settings wildAnimalSettings;
        SanctuaryMapObjectBehaviour::SanctuaryMapObjectShadows shadowsConfig;
        float orthographicSizeSpeed = 8.f;
    };
    static State state;

    engine::Routine CreateIslandRoutine();
    engine::Routine PlaceLeoRoutine();
    engine::Routine LoadLandingEffect();
    // The ship back to the farm, moored on the sea tile nearest the island's
    // start view; its template comes with the island's bundle.
    engine::Routine MoorShipAtIsland();

    // Seconds a landing may run past its configured steps before the
    // island stops waiting for it.
    static constexpr double kLandingWaitMargin = 5.0;
    // The keeper's whole object, what hiding and showing switch.
    engine::Ref<engine::GameObject> m_LeoRoot;
    bool m_LeoPlacing = false;
    // Hidden by a tutorial while his template still loaded: he appears hidden.
    bool m_LeoHiddenWhilePlacing = false;
    bool m_IslandLoading = false;
    int m_LandingsRunning = 0;
    // The placing or removing under way; each run holds its own token.
    engine::CancellationSource m_MapObjectsWork;
    engine::CancellationToken BeginMapObjectsWork();
    std::vector<MapId> PlacedIds() const;
    void RemoveMapObject(MapId id);
    void ForgetWalkers();

public:
    static inline std::vector<SanctuaryHurdleBehaviour::Data>& hurdles_location = state.hurdles_location;
    static inline float& animalLandingEffectDuration = state.animalLandingEffectDuration;
    static inline SanctuaryAnimalBehaviour::Settings& wildAnimalSettings = state.wildAnimalSettings;
    static inline SanctuaryMapObjectBehaviour::SanctuaryMapObjectShadows& shadowsConfig = state.shadowsConfig;
    static inline float& orthographicSizeSpeed = state.orthographicSizeSpeed;
};
inline SanctuaryMapObjectManager::State SanctuaryMapObjectManager::state;
