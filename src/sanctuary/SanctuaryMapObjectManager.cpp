/*
 * Runs the island's contents: it reads their settings, loads the island picture, ship, keeper,
 * animals and hurdles, and keeps the registry that gives each placed object its id and draw order.
 * Loading is done in coroutines that can outlive the manager or be overtaken by a newer run, so
 * they check a Ref to the manager, and the filling and emptying runs a cancellation token, after
 * their waits. PlaceMapObjects and RemoveMapObjects share one cancellation source, so starting
 * either stops the other. Objects enter the registry through RegisterMapObjectBehaviour and leave
 * it in their own Remove; Sort then orders whatever is present.
 */
#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include <algorithm>

#include "engine/core/Time.h"

#include "engine/core/SceneManager.h"
#include "engine/scene/Transform.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/core/MainManager.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/data/JSONRecord.h"
#include "engine/scene/SpriteRenderer.h"


// Searches the scene on each call and caches nothing, so the result can be null and callers have
// to check it.
SanctuaryMapObjectManager* SanctuaryMapObjectManager::Singleton() {
    // Its object is switched off while the player is on the farm.
    return engine::SceneManager::FindObjectOfType<SanctuaryMapObjectManager>(true);
}

// --- configuration and set-up ------------------------------------------------------------------------

namespace {

// A JSON array of at least two numbers, else the fallback.
engine::Vector2 ReadVector2(const engine::JSONNode& node, engine::Vector2 fallback) {
    // [3, 4, 9] gives (3, 4), the extra number being ignored; [3] or ["3", 4] gives the fallback
    // whole, never a mix of both.
    if (!node.IsArray() || node.Count() < 2 || !node[0].IsNumber() || !node[1].IsNumber()) {
        return fallback;
    }
    return {node[0].AsFloat(), node[1].AsFloat()};
}

// The template of the landing effect, in the island's bundle.
constexpr const char* kLandingEffectPrefab = "SanctuaryAnimalLanding";
// One name for four uses: the template, the built object, its name id and the picture to load.
constexpr const char* kShipAtIsland = "outmap_sanctuary_ship_at_island";

}  // namespace

void SanctuaryMapObjectManager::Initialize(const engine::JSONNode& jsonNodeConfig,
                                           const engine::JSONNode& /*jsonNodeProfile*/) {
    // Without a configuration everything keeps its present value, the hurdles and shadows
    // included.
    if (!jsonNodeConfig.Exists() || jsonNodeConfig.IsNull()) {
        return;
    }
    if (const engine::JSONNode data = jsonNodeConfig["sanctuary_data"]; data.Exists() && !data.IsNull()) {
        wildAnimalSettings = engine::RecordFrom<SanctuaryAnimalBehaviour::Settings>(data["wildanimal_settings"]);
        // Read only when it is a number, so a missing key keeps the current speed.
        if (const engine::JSONNode speed = data["visit_wild_sanctuary_zoom_speed"]; speed.IsNumber()) {
            orthographicSizeSpeed = speed.AsFloat();
        }
        if (CameraManager* camera = CameraManager::Singleton()) {
            // Each fallback is the camera's own current value, so a missing or malformed key
            // changes nothing. Without a camera at this moment the positions are not stored
            // anywhere.
            camera->ON_SANCTUARY_POSITION =
                ReadVector2(data["visit_wild_sanctuary_position_before_zoom"], camera->ON_SANCTUARY_POSITION);
            camera->ON_SANCTUARY_POSITION_2 =
                ReadVector2(data["visit_wild_sanctuary_position_after_zoom"], camera->ON_SANCTUARY_POSITION_2);
            camera->ON_SANCTUARY_POSITION_PIVOT_MAP =
                ReadVector2(data["visit_wild_sanctuary_pivot_position_map"], camera->ON_SANCTUARY_POSITION_PIVOT_MAP);
            camera->ON_SANCTUARY_POSITION_PIVOT_SCREEN = ReadVector2(data["visit_wild_sanctuary_pivot_position_screen"],
                                                                     camera->ON_SANCTUARY_POSITION_PIVOT_SCREEN);
            camera->RETURN_FROM_SANCTUARY_POSITION =
                ReadVector2(data["visit_from_wild_sanctuary_position"], camera->RETURN_FROM_SANCTUARY_POSITION);
        }
        hurdles_location = SanctuaryHurdleBehaviour::Data::ParserArray(data["hurdles"]);
    }
    // Stands outside the block above because "shadows" is a node of its own beside
    // "sanctuary_data" and is read even when that one is missing.
    shadowsConfig = SanctuaryMapObjectBehaviour::SanctuaryMapObjectShadows::From(jsonNodeConfig["shadows"]);
}

void SanctuaryMapObjectManager::Awake() { terrainManager = &SanctuaryTerrainManager::Singleton(); }

void SanctuaryMapObjectManager::OnEnable() {
    // The first visit's ship and landing effect, when a switch-off cut
    // their loads short.
    if (!isInitedAfterVisit) {
        return;
    }
    if (!ship) {
        StartRoutine(MoorShipAtIsland());
    }
    if (!animalLandingPrefab) {
        StartRoutine(LoadLandingEffect());
    }
}

void SanctuaryMapObjectManager::OnDisable() {
    // Disabled alone, the routines go on and keep their guards.
    if (gameObject().activeInHierarchy()) {
        return;
    }
    // The picture and the keeper stopped mid-load: the next visit builds
    // them again.
    m_IslandLoading = false;
    // Left true, the two flags would make CreateIsland and PlaceLeoToMap return at once on the
    // next visit, waiting for routines that no longer run.
    m_LeoPlacing = false;
}

void SanctuaryMapObjectManager::InitializeAfterFirstVisit() {
    if (isInitedAfterVisit) {
        return;
    }
    // Set before the routines start, so a second call cannot start them again; OnEnable also reads
    // it to decide whether there is something to resume.
    isInitedAfterVisit = true;
    // A ship that is already moored just gets its content set up; MoorShipAtIsland does the same
    // for one it builds.
    if (engine::GameObject* moored = ship.Get()) {
        if (auto* base = moored->GetComponentInChildren<BaseMapObjectBehaviour>(true)) {
            (void)base->InitializeContent();
        }
    } else {
        StartRoutine(MoorShipAtIsland());
    }
    if (!animalLandingPrefab) {
        StartRoutine(LoadLandingEffect());
    }
}

engine::Routine SanctuaryMapObjectManager::MoorShipAtIsland() {
    const engine::Ref<SanctuaryMapObjectManager> self(this);
    std::shared_ptr<const engine::ObjectTemplate> shipTemplate;
    {
        auto load = MainManagerAssetLoaders::LoadPrefabAsync(kShipAtIsland, nullptr, kBundle);
        shipTemplate = co_await std::move(load);
    }
    // The mooring is picked from the generated tiles, so the grid has to exist before the search
    // below.
    co_await SanctuaryTerrainManager::WaitForGeneration();
    // OnEnable and InitializeAfterFirstVisit can each start this routine. The one that finishes
    // first sets ship, and the other stops here instead of mooring a second one.
    if (!self || ship) {
        co_return;
    }
    if (!shipTemplate) {
        engine::Log::Warning("SanctuaryMapObjectManager: no template ", kShipAtIsland, " in ", kBundle);
        co_return;
    }
    engine::GameObject* parent = player_objects ? player_objects.Get() : &gameObject();
    engine::GameObject* root = engine::ObjectTemplateBuilder::Build(*shipTemplate, parent).root;
    auto* base = root != nullptr ? root->GetComponentInChildren<BaseMapObjectBehaviour>(true) : nullptr;
    if (base == nullptr) {
        if (root != nullptr) {
            engine::Object::Destroy(root);
        }
        co_return;
    }
    root->SetName(kShipAtIsland);
    base->name_id(kShipAtIsland);
    // The sea tile nearest the view the player lands on, so the way home is
    // in sight at once.
    engine::Transform* place = engine::Transform::Of(*root);
    // Starts as the template's own position, which stays the answer when there is no camera or no
    // sea tile.
    engine::Vector3 mooring = place->position();
    if (CameraManager* camera = CameraManager::Singleton()) {
        const engine::Vector3 view = camera->GetStartPositionSanctuary(CameraManager::minOrthographicSize());
        float best = -1.f;
        for (const auto& [indexes, tile] : SanctuaryTerrainManager::m_TilesSanctuary) {
            if (tile.tileType != SanctuaryTileEntity::TileType::Sea) {
                continue;
            }
            const float dx = tile.position.x - view.x;
            const float dy = tile.position.y - view.y;
            // Squared distances are enough for finding the nearest: offsets of 3 and 4 give 25,
            // which beats 36 just as 5 beats 6, with no square root needed.
            const float distance = dx * dx + dy * dy;
            // A negative best means no sea tile has been seen yet, so the first one is taken
            // whatever its distance. On a tie the earlier tile stays.
            if (best < 0.f || distance < best) {
                best = distance;
                mooring = tile.position;
            }
        }
    }
    // Only x and y come from the tile; the ship keeps the depth it was built with.
    place->SetPosition(engine::Vector3{mooring.x, mooring.y, place->position().z});
    // A picture that came with the template is kept; the load starts only when there is none, and
    // nothing here waits for it.
    if (base->spriteRenderer && !base->spriteRenderer->sprite()) {
        (void)MainManager::LoadSpriteBaseAsync(kShipAtIsland, "Outmaps", base->spriteRenderer, kBundle, true);
    }
    // Has to be set before Sort, which finds the ship through this reference.
    ship = root;
    (void)base->InitializeContent();
    Sort();
}

engine::Routine SanctuaryMapObjectManager::LoadLandingEffect() {
    const engine::Ref<SanctuaryMapObjectManager> self(this);
    std::shared_ptr<const engine::ObjectTemplate> loaded;
    {
        auto load = MainManagerAssetLoaders::LoadPrefabAsync(kLandingEffectPrefab, nullptr, kBundle);
        loaded = co_await std::move(load);
    }
    // Another run of this routine may have filled the template in the meantime, and then that one
    // stays. A failed load leaves it null, so the next OnEnable after the first visit tries again.
    if (self && !self->animalLandingPrefab) {
        self->animalLandingPrefab = std::move(loaded);
    }
}

// --- the island picture ----------------------------------------------------------------------------------

void SanctuaryMapObjectManager::CreateIsland() {
    // Turns a call away both when the picture stands and while its template is on the way, so two
    // quick calls do not build two islands.
    if (islandObject || m_IslandLoading) {
        return;
    }
    StartRoutine(CreateIslandRoutine());
}

engine::Routine SanctuaryMapObjectManager::CreateIslandRoutine() {
    const engine::Ref<SanctuaryMapObjectManager> self(this);
    m_IslandLoading = true;
    // The template is kept between visits, so a later visit builds the picture without loading it
    // again.
    if (!islandPrefab) {
        std::shared_ptr<const engine::ObjectTemplate> loaded;
        {
            auto load = MainManagerAssetLoaders::LoadPrefabAsync(kIslandPrefab, nullptr, kBundle);
            loaded = co_await std::move(load);
        }
        if (!self) {
            co_return;
        }
        islandPrefab = std::move(loaded);
    }
    // Cleared before the result is looked at, so a failed load does not block the next
    // CreateIsland.
    m_IslandLoading = false;
    if (!islandPrefab || islandObject) {
        if (!islandPrefab) {
            engine::Log::Warning("SanctuaryMapObjectManager: no template ", kIslandPrefab, " in ", kBundle);
        }
        co_return;
    }
    engine::GameObject* parent = mainTransform ? mainTransform.Get() : &gameObject();
    engine::GameObject* island = engine::ObjectTemplateBuilder::Build(*islandPrefab, parent).root;
    if (island == nullptr) {
        co_return;
    }
    islandObject = island;
    islandImageList.clear();
    const std::vector<engine::SpriteRenderer*> renderers = island->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // The renderers' order in the template decides which picture each one gets: the first, with i
    // at 0, loads the prefix followed by 1, the second the prefix followed by 2. Reordering them
    // in the template would mix up the picture's parts.
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        engine::Ref<engine::SpriteRenderer> renderer(renderers[i]);
        islandImageList.push_back(renderer);
        (void)MainManager::LoadSpriteBaseAsync(kIslandSpritePrefix + std::to_string(i + 1), "Map", renderer,
                                               std::string(), true);
    }
}

void SanctuaryMapObjectManager::RemoveIsland() {
    if (engine::GameObject* island = islandObject.Get()) {
        engine::Object::Destroy(island);
    }
    // Clears the reference at once, so a CreateIsland called straight afterwards is not turned
    // away by the island being destroyed.
    islandObject.Reset();
    islandImageList.clear();
}

// --- filling and emptying ----------------------------------------------------------------------------------

engine::Routine SanctuaryMapObjectManager::UpdatePlacedObjectByFrameCounter() {
    ++placedObjectByFrameCounter;
    const int perFrame = MainManager::placedObjectByFrameCountInFrame;
    // Spreads the work over frames: with perFrame at 3, the calls that bring the counter to 3, 6
    // and 9 wait for the end of the frame and the others return at once. A value of 0 or less
    // never waits, and testing it first avoids a division by zero.
    if (perFrame > 0 && placedObjectByFrameCounter % perFrame == 0) {
        co_await engine::EndOfFrame();
    }
}

engine::CancellationToken SanctuaryMapObjectManager::BeginMapObjectsWork() {
    // Stops the run before this one, filling or emptying alike, at its next check. The new source
    // is needed because the old one stays cancelled.
    m_MapObjectsWork.Cancel();
    m_MapObjectsWork = engine::CancellationSource();
    return m_MapObjectsWork.Token();
}

void SanctuaryMapObjectManager::StopMapObjectsWork() { m_MapObjectsWork.Cancel(); }

namespace {

// An object made for a run that was stopped while it was being made.
void Abandon(const engine::Ref<SanctuaryMapObjectBehaviour>& placed) {
    // Goes through Remove and not a plain destroy, so tiles, registry entry and walking slot are
    // given back if the object had already taken them.
    if (SanctuaryMapObjectBehaviour* object = placed.Get()) {
        object->Remove();
    }
}

}  // namespace

engine::Task<> SanctuaryMapObjectManager::PlaceMapObjects() {
    const engine::Ref<SanctuaryMapObjectManager> self(this);
    // Taken before the first wait, so a run started or stopped during the wait for the grid is
    // noticed right after it.
    const engine::CancellationToken stop = BeginMapObjectsWork();
    // Footprints marked before the first visit's grid is built would be
    // dropped with the grid it replaces.
    co_await SanctuaryTerrainManager::WaitForGeneration();
    if (!self || stop.IsCancellationRequested() || !SanctuaryTerrainManager::IsGenerated()) {
        co_return;
    }
    // During this one tutorial the keeper is not placed from here.
    if (!(TutorialManager::isTutorial() &&
          TutorialManager::currentTutorialType() == TutorialManager::TutorialType::WildSanctuaryUnlockTutorial)) {
        PlaceLeoToMap();
    }
    animalsDict.clear();

    struct BundleLoad {
        std::string name;
        engine::Task<bool> load;
    };
    std::vector<BundleLoad> bundles;
    // The names, taken before the first wait: a load that answers meanwhile
    // may add collections, and a reset frees them.
    std::vector<std::string> collectedAnimals;
    for (const SanctuaryManager::Collection* collection : SanctuaryManager::collectionList) {
        if (collection != nullptr && collection->isCollected) {
            collectedAnimals.push_back(collection->animalSname);
        }
    }
    for (const std::string& animalSname : collectedAnimals) {
        // The bundle load is started but not awaited, so the animal is built while its pictures
        // are still loading; the loop at the end waits for what is left.
        bundles.push_back({animalSname, MainManagerAssetLoaders::PreloadPartitionBundleAsync(animalSname, nullptr)});
        engine::Ref<SanctuaryMapObjectBehaviour> placed;
        {
            auto made = SanctuaryMapObjectBehaviour::Instantiate(animalSname);
            placed = co_await std::move(made);
        }
        // The two checks differ: with the manager gone its members must not be touched, while
        // after a stop the manager still lives and the object just made has to be removed, as the
        // newer run knows nothing of it.
        if (!self) {
            co_return;
        }
        if (stop.IsCancellationRequested()) {
            Abandon(placed);
            co_return;
        }
        if (SanctuaryMapObjectBehaviour* object = placed.Get()) {
            auto* animal = object->baseMapObjectBehaviour
                               ? object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryAnimalBehaviour>(true)
                               : nullptr;
            if (animal == nullptr) {
                object->Remove();
            } else {
                // Held as a Ref across InitState, because the animal can be removed during that
                // wait; it enters the dictionary only if it is still there.
                const engine::Ref<SanctuaryAnimalBehaviour> kept(animal);
                {
                    auto ready = animal->InitState(SanctuaryAnimalBehaviour::State::Appear, 0);
                    co_await std::move(ready);
                }
                if (!self) {
                    co_return;
                }
                if (stop.IsCancellationRequested()) {
                    Abandon(placed);
                    co_return;
                }
                if (kept) {
                    animalsDict[kept->order_id] = kept;
                }
            }
        }
        co_await UpdatePlacedObjectByFrameCounter();
        if (!self || stop.IsCancellationRequested()) {
            co_return;
        }
    }

    // Copied because Initialize can replace hurdles_location during one of the waits, which would
    // break the loop over it.
    const std::vector<SanctuaryHurdleBehaviour::Data> hurdles = hurdles_location;
    for (const SanctuaryHurdleBehaviour::Data& record : hurdles) {
        engine::Ref<SanctuaryMapObjectBehaviour> placed;
        {
            auto made = SanctuaryMapObjectBehaviour::Instantiate(kHurdleNameId);
            placed = co_await std::move(made);
        }
        if (!self) {
            co_return;
        }
        if (stop.IsCancellationRequested()) {
            Abandon(placed);
            co_return;
        }
        if (SanctuaryMapObjectBehaviour* object = placed.Get()) {
            auto* hurdle = object->baseMapObjectBehaviour
                               ? object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryHurdleBehaviour>(true)
                               : nullptr;
            if (hurdle == nullptr) {
                // A template without its hurdle component gives an object that could never take
                // its record, so it is removed again.
                object->Remove();
            } else {
                hurdle->SetData(record, 0);
            }
        }
        co_await UpdatePlacedObjectByFrameCounter();
        if (!self || stop.IsCancellationRequested()) {
            co_return;
        }
    }

    // An animal's pictures come with its bundle. A bundle the world lacks, or
    // one whose load failed, ends its load without being in: no wait for it.
    for (const BundleLoad& bundle : bundles) {
        while (!bundle.load.IsDone()) {
            // Either sign ends the wait: the load task is done, or the main manager already
            // reports the bundle as loaded. The stop is checked on every frame, so a cancelled run
            // does not linger here.
            if (const MainManager* main = MainManager::Singleton(); main != nullptr && main->IsBundleLoaded(bundle.name)) {
                break;
            }
            co_await engine::EndOfFrame();
            if (!self || stop.IsCancellationRequested()) {
                co_return;
            }
        }
    }
}

// A snapshot of the ids: removing an object erases its entry from m_MapObjects, which would
// invalidate an iterator in a loop running over the map itself.
std::vector<SanctuaryMapObjectManager::MapId> SanctuaryMapObjectManager::PlacedIds() const {
    std::vector<MapId> ids;
    ids.reserve(m_MapObjects.size());
    for (const auto& [id, object] : m_MapObjects) {
        ids.push_back(id);
    }
    return ids;
}

void SanctuaryMapObjectManager::RemoveMapObject(MapId id) {
    // A living object takes itself out of the registry within Remove. An entry whose object is
    // already gone has no one to do that, so it is erased directly.
    if (SanctuaryMapObjectBehaviour* object = GetMapObjectBehaviour(id)) {
        object->Remove();
    } else {
        m_MapObjects.erase(id);
    }
}

void SanctuaryMapObjectManager::ForgetWalkers() {
    leo.Reset();
    m_LeoRoot.Reset();
    // Animals taken down mid-walk do not give their slots back themselves.
    m_WalkingAnimals.clear();
}

engine::Task<> SanctuaryMapObjectManager::RemoveMapObjects() {
    const engine::Ref<SanctuaryMapObjectManager> self(this);
    // Stops a filling that is still running, so it cannot add objects while they are being taken
    // away.
    const engine::CancellationToken stop = BeginMapObjectsWork();
    animalsDict.clear();
    for (const MapId id : PlacedIds()) {
        RemoveMapObject(id);
        // One object goes per frame, which spreads the cost of the destruction.
        co_await engine::EndOfFrame();
        // A stopped run also skips ForgetWalkers, which would otherwise drop the keeper and the
        // walking slots of the run that replaced it.
        if (!self || stop.IsCancellationRequested()) {
            co_return;
        }
    }
    ForgetWalkers();
}

void SanctuaryMapObjectManager::RemoveMapObjectsNow() {
    // Does the same as RemoveMapObjects within a single call, with no frame between the removals,
    // for callers that cannot wait. It starts no run of its own, so it just cancels the current
    // one.
    StopMapObjectsWork();
    animalsDict.clear();
    for (const MapId id : PlacedIds()) {
        RemoveMapObject(id);
    }
    ForgetWalkers();
}

// --- the keeper ----------------------------------------------------------------------------------------

void SanctuaryMapObjectManager::PlaceLeoToMap() {
    // One keeper per island: a second call while one stands, or is on its
    // way, changes nothing.
    if (leo || m_LeoPlacing) {
        return;
    }
    StartRoutine(PlaceLeoRoutine());
}

engine::Routine SanctuaryMapObjectManager::PlaceLeoRoutine() {
    const engine::Ref<SanctuaryMapObjectManager> self(this);
    m_LeoPlacing = true;
    // Forgets a wish to hide from an earlier placing; only a HideLeoOnMap during this one counts.
    m_LeoHiddenWhilePlacing = false;
    std::shared_ptr<const engine::ObjectTemplate> prefab;
    {
        auto load = MainManagerAssetLoaders::LoadPrefabAsync(kLeoPrefab, nullptr, kBundle);
        prefab = co_await std::move(load);
    }
    if (!self) {
        co_return;
    }
    // Cleared before the early exits below, so after a failed load the keeper can be asked for
    // again.
    m_LeoPlacing = false;
    if (!prefab) {
        engine::Log::Warning("SanctuaryMapObjectManager: no template ", kLeoPrefab, " in ", kBundle);
        co_return;
    }
    if (leo) {
        co_return;
    }
    engine::GameObject* parent = player_objects ? player_objects.Get() : &gameObject();
    engine::GameObject* root = engine::ObjectTemplateBuilder::Build(*prefab, parent).root;
    if (root == nullptr) {
        co_return;
    }
    auto* keeper = root->GetComponentInChildren<OutmapLeoBehaviour>(true);
    if (keeper == nullptr) {
        engine::Log::Warning("SanctuaryMapObjectManager: the template ", kLeoPrefab, " has no keeper");
        engine::Object::Destroy(root);
        co_return;
    }
    // Both references are set before InitState runs, so Sort, HideLeoOnMap and ShowLeoOnMap can
    // already find the keeper during his set-up.
    leo = keeper;
    m_LeoRoot = root;
    // A lesson that hid the keeper while he was on his way keeps him hidden.
    if (m_LeoHiddenWhilePlacing) {
        root->SetActive(false);
    }
    keeper->info(OutmapLeoBehaviour::infoData());
    keeper->InitState(OutmapLeoBehaviour::State::Appear, 0);
    // Switched off a second time, so he ends up hidden whatever the set-up did to his active
    // state. The flag has then served its purpose and is cleared.
    if (m_LeoHiddenWhilePlacing) {
        m_LeoHiddenWhilePlacing = false;
        root->SetActive(false);
    }
}

bool SanctuaryMapObjectManager::isLeoShown() const {
    // False while the keeper is still loading, when he has been removed, and when his root is
    // switched off.
    const engine::GameObject* root = m_LeoRoot.Get();
    return leo && root != nullptr && root->activeSelf();
}

// While the keeper is loading there is no object to switch off, so the wish is kept in a flag that
// PlaceLeoRoutine reads once he is built.
void SanctuaryMapObjectManager::HideLeoOnMap() {
    m_LeoHiddenWhilePlacing = m_LeoPlacing;
    if (leo && m_LeoRoot) {
        m_LeoRoot->SetActive(false);
    } else if (m_LeoPlacing) {
        m_LeoHiddenWhilePlacing = true;
    }
}

void SanctuaryMapObjectManager::ShowLeoOnMap() {
    // Also withdraws a hide that is still waiting for the keeper to arrive, so he then appears
    // normally.
    m_LeoHiddenWhilePlacing = false;
    if (leo && m_LeoRoot) {
        m_LeoRoot->SetActive(true);
        leo->StopBase();
    }
}

// --- animals ----------------------------------------------------------------------------------------

engine::Task<> SanctuaryMapObjectManager::PlaceAnimal(std::string name_id) {
    const engine::Ref<SanctuaryMapObjectManager> self(this);
    // Counted down however the landing ends, the manager gone included.
    struct Running {
        engine::Ref<SanctuaryMapObjectManager> manager;
        explicit Running(SanctuaryMapObjectManager* m) : manager(m) { ++m->m_LandingsRunning; }
        ~Running() {
            if (SanctuaryMapObjectManager* m = manager.Get()) {
                --m->m_LandingsRunning;
            }
        }
        // A copy would lower the counter a second time when it is destroyed.
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(this);
    engine::Ref<SanctuaryMapObjectBehaviour> placed;
    {
        auto made = SanctuaryMapObjectBehaviour::Instantiate(name_id);
        placed = co_await std::move(made);
    }
    SanctuaryMapObjectBehaviour* object = placed.Get();
    // A missing template, or a manager that went away during the load, ends the landing here; the
    // counter is lowered by the destructor of running.
    if (!self || object == nullptr) {
        co_return;
    }
    auto* found = object->baseMapObjectBehaviour
                      ? object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryAnimalBehaviour>(true)
                      : nullptr;
    if (found == nullptr) {
        object->Remove();
        co_return;
    }
    // The waits below can outlast the animal, so from here on it is reached through a Ref that is
    // tested after each of them.
    const engine::Ref<SanctuaryAnimalBehaviour> animal(found);
    {
        auto ready = found->InitState(SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap, 0);
        co_await std::move(ready);
    }
    if (!self || !animal) {
        co_return;
    }
    animalsDict[animal->order_id] = animal;
    // A copy, so the offsets and times stay readable even if the animal goes away during a wait.
    const SanctuaryAnimalBehaviour::Info info = animal->info();
    const engine::Vector3 tile = SanctuaryTerrainManager::GetPosition(info.startPosition);
    // A delay of 0 skips both the first camera move and the wait, and the landing starts at once.
    if (info.placeToMapAnimationStartDelay > 0.f) {
        if (CameraManager* camera = CameraManager::Singleton()) {
            camera->StartMove(tile + info.cameraOffsetStart, nullptr, 0.f, info.cameraMoveTime, 1.f, true, 0.f, 1.f);
        }
        co_await engine::WaitForSeconds(info.placeToMapAnimationStartDelay);
        if (!self || !animal) {
            co_return;
        }
    }
    animal->Start_PlaceToMapAnimation();
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->StartMove(tile + info.cameraOffset, nullptr, 0.f, info.placeToMapAnimationTimeStep1, 1.f, true, 0.f,
                          1.f);
    }
    // The landing's own steps end it; past their whole length and a margin,
    // the island goes on without waiting for it.
    const double bound = engine::Time::time() + info.placeToMapAnimationTimeStep1 + info.placeToMapAnimationTimeStep2 +
                         info.placeToMapAnimationTimeStep3 + info.placeToMapAnimationTimeStep4 + kLandingWaitMargin;
    // Looks once per frame and ends when the animal leaves the landing state, when it or the
    // manager is gone, or when the limit is reached, so a stuck landing cannot hold up the caller
    // for good.
    while (self && animal && animal->state() == SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap &&
           engine::Time::time() < bound) {
        co_await engine::NextFrame();
    }
}

void SanctuaryMapObjectManager::LandingEffectPlay(engine::Vector2Int size, engine::Vector3 position) {
    // The sound does not depend on the effect's template, so it plays even when that has not
    // loaded.
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(kLandingSound);
    }
    if (!animalLandingPrefab) {
        return;
    }
    engine::GameObject* parent = player_objects ? player_objects.Get() : &gameObject();
    engine::GameObject* effect = engine::ObjectTemplateBuilder::Build(*animalLandingPrefab, parent).root;
    if (effect == nullptr) {
        return;
    }
    engine::Transform* transform = engine::Transform::Of(*effect);
    transform->SetPosition(position);
    transform->SetLocalEulerAngles(engine::Vector3{0.f, 0.f, 0.f});
    // The longer side sets one scale for all axes, so the effect covers the footprint without
    // being distorted: 2 by 3 gives 3.
    const float scale = static_cast<float>(std::max(size.x, size.y));
    transform->SetLocalScale(engine::Vector3{scale, scale, scale});
    // The effect is not kept anywhere, so this delayed destruction is what clears it away.
    engine::Object::Destroy(effect, animalLandingEffectDuration);
}

bool SanctuaryMapObjectManager::RegisterWalking(MapId map_id) {
    // An animal that already holds a slot is told yes and takes no second one, so asking
    // repeatedly does no harm.
    if (std::find(m_WalkingAnimals.begin(), m_WalkingAnimals.end(), map_id) != m_WalkingAnimals.end()) {
        return true;
    }
    // With a limit of 2 and two animals walking, a third is refused until UnregisterWalking frees
    // a slot. A limit of 0 refuses every new walker.
    if (static_cast<int>(m_WalkingAnimals.size()) >= wildAnimalSettings.walking_limit) {
        return false;
    }
    m_WalkingAnimals.push_back(map_id);
    return true;
}

void SanctuaryMapObjectManager::UnregisterWalking(MapId map_id) {
    // An id that holds no slot changes nothing, so Remove can call this for an animal that was
    // standing still.
    m_WalkingAnimals.erase(std::remove(m_WalkingAnimals.begin(), m_WalkingAnimals.end(), map_id),
                           m_WalkingAnimals.end());
}

// --- registry and draw order ----------------------------------------------------------------------------

void SanctuaryMapObjectManager::RegisterMapObjectBehaviour(SanctuaryMapObjectBehaviour* object, MapId map_id) {
    if (object == nullptr || !object->baseMapObjectBehaviour) {
        return;
    }
    BaseMapObjectBehaviour& base = *object->baseMapObjectBehaviour;
    // Registered again under another id: the old entry goes.
    if (base.map_id != 0 && base.map_id != map_id) {
        // The old entry is erased only if it still points to this object; another object may have
        // taken over that id since.
        if (const auto old = m_MapObjects.find(base.map_id); old != m_MapObjects.end() && old->second.Get() == object) {
            m_MapObjects.erase(old);
        }
    }
    const bool fresh = map_id == 0;
    if (fresh) {
        // A handed-out id never takes the place of an object registered
        // under it by its own record.
        while (GetMapObjectBehaviour(map_id_counter) != nullptr) {
            ++map_id_counter;
        }
        // An id that comes with a record wins over whoever holds it: the other object is removed
        // entirely, with its tiles, before the entry is written. The same object registering again
        // under its id is left alone.
        map_id = map_id_counter;
    } else if (SanctuaryMapObjectBehaviour* holder = GetMapObjectBehaviour(map_id); holder != nullptr && holder != object) {
        holder->Remove();
    }
    m_MapObjects[map_id] = engine::Ref<SanctuaryMapObjectBehaviour>(object);
    // Raised only for ids handed out here. Ids from records do not move the counter, which is why
    // the search above has to step over them.
    if (fresh) {
        ++map_id_counter;
    }
    // Written last, because the check at the top needs the previous id to find the old entry.
    base.map_id = map_id;
}

void SanctuaryMapObjectManager::UnregisterMapObjectBehaviour(SanctuaryMapObjectBehaviour* object) {
    if (object == nullptr || !object->baseMapObjectBehaviour) {
        return;
    }
    const MapId id = object->baseMapObjectBehaviour->map_id;
    // An id of 0 means the object was never registered, so there is no entry to look for.
    if (id == 0) {
        return;
    }
    if (const auto found = m_MapObjects.find(id); found != m_MapObjects.end()) {
        SanctuaryMapObjectBehaviour* held = found->second.Get();
        // Erases the object's own entry or a dead one, but never one that another living object
        // has taken under the same id.
        if (held == object || held == nullptr) {
            m_MapObjects.erase(found);
        }
    }
}

// Null stands both for an unknown id and for an entry whose object has been destroyed, so callers
// need just one check.
SanctuaryMapObjectBehaviour* SanctuaryMapObjectManager::GetMapObjectBehaviour(MapId map_id) const {
    const auto found = m_MapObjects.find(map_id);
    return found != m_MapObjects.end() ? found->second.Get() : nullptr;
}

void SanctuaryMapObjectManager::Sort() {
    // Each placing asks for a sort, and a sort compares every pair of objects, so nothing is
    // sorted while the main manager is loading.
    if (const MainManager* main = MainManager::Singleton(); main != nullptr && main->isLoading) {
        return;
    }
    std::vector<MapObjectBehaviour*> list;
    // Two extra places for the ship and the keeper, which may stand outside the registry.
    list.reserve(m_MapObjects.size() + 2);
    for (const auto& [id, object] : m_MapObjects) {
        if (SanctuaryMapObjectBehaviour* present = object.Get(); present != nullptr && !present->ignoreSorting) {
            list.push_back(present);
        }
    }
    if (engine::GameObject* moored = ship.Get()) {
        if (auto* grid = moored->GetComponentInChildren<MapObjectBehaviour>(true)) {
            // The ship's grid component may also be registered; listed twice, it would be given
            // two orders and the later one would win.
            if (std::find(list.begin(), list.end(), grid) == list.end()) {
                list.push_back(grid);
            }
        }
    }
    if (leo) {
        if (SanctuaryMapObjectBehaviour* grid = leo->mapObject();
            grid != nullptr && std::find(list.begin(), list.end(), grid) == list.end()) {
            list.push_back(grid);
        }
    }
    for (std::size_t a = 0; a < list.size(); ++a) {
        for (std::size_t b = a + 1; b < list.size(); ++b) {
            // Read anew for each pair, because a swap puts another object at position a, and the
            // following comparisons have to use that one.
            MapObjectBehaviour& current = *list[a];
            MapObjectBehaviour& other = *list[b];
            const bool front = other.IsInFront(current);
            if (!front) {
                continue;
            }
            // An object that reports itself in front of the current one, and not also behind it,
            // moves ahead in the list.
            bool swap = !other.IsInBack(current);
            if (!swap) {
                // When both tests say yes, the tiles decide: the swap happens only if the other
                // object's top tile is the current one's bottom tile.
                const engine::Vector2Int top =
                    SanctuaryTerrainManager::GetBasementTopIndexes(other.bottomIndexes(), other.size());
                swap = top == current.bottomIndexes();
            }
            if (swap) {
                std::swap(list[a], list[b]);
            }
        }
    }
    // The pass above gathers the front objects at the start, while orders are handed out from 0
    // upwards, so the list is turned round to begin with the rearmost.
    std::reverse(list.begin(), list.end());
    int order = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            // Each object is given a block of orders as wide as the count it asks for, so its
            // parts do not mix with its neighbour's. Counts of 3, 1 and 5 give the orders 0, 3 and
            // 4.
            order += list[i - 1]->maxSortingOrderCount;
        }
        list[i]->sortingOrder(order);
    }
}
