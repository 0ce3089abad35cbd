// Placing a farm map over frames: the plain load, the visible and invisible
// halves of a split map, the counter that ends the frame every few objects,
// and the refresh of placed objects from a re-synchronisation answer.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalKinds.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/net/api/WWWManager.h"

namespace {

using Stage = MainManager::LoaderScaleType;
using MapId = MapObjectsManager::MapId;

using FarmMapHelpers::Contains;

// The kinds in the order a load places them.
enum Kind : std::size_t { Upgradable, Fields, Trees, Productions, Decorations, AutoBuildings, Animals, KindCount };

}  // namespace

// What the running invisible load still has to place: its records and, per
// kind, how many of them it has handled (placed or skipped).
struct MapObjectsManager::UnplacedRecords {
    PlayerObjects objects;
    std::array<std::size_t, KindCount> handled{};
};

// Counts a running load for as long as its routine frame lives, however the
// routine ends (finished, stopped, or dropped with its scene).
class MapObjectsManager::LoadScope {
public:
    explicit LoadScope(MapObjectsManager& manager) : manager_(&manager) { ++manager.m_RunningLoads; }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;
    ~LoadScope() { End(); }
    // A finished routine's frame may be freed later than it ends.
    void End() {
        if (MapObjectsManager* manager = manager_.Get()) {
            --manager->m_RunningLoads;
        }
        manager_.Reset();
    }

private:
    engine::Ref<MapObjectsManager> manager_;
};

// Whether the load begun as `generation` still runs: its manager is there
// and no newer load has begun.
class MapObjectsManager::LoadAlive {
public:
    LoadAlive(const engine::Ref<MapObjectsManager>& self, std::uint64_t generation)
        : self_(&self), generation_(generation) {}
    bool operator()() const { return *self_ && (*self_)->IsCurrentLoad(generation_); }

private:
    const engine::Ref<MapObjectsManager>* self_;
    std::uint64_t generation_;
};

int MapObjectsManager::PlacedObjectsBudget() { return std::max(1, MainManager::placedObjectByFrameCountInFrame); }

void MapObjectsManager::PreInitialize() {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    manager->m_WalkingVisitors.clear();
    manager->m_OpenedChests.clear();
    manager->m_RemovedHurdles.clear();
    manager->m_UnlockedLands.clear();
    manager->m_UnlockedBuildings.clear();
}

void MapObjectsManager::StopPlaceMapObjectsInvisible() {
    if (MainManager* core = MainManager::Singleton(); core != nullptr && core->PlaceMapObjectsCoroutine.IsValid()) {
        core->StopRoutine(core->PlaceMapObjectsCoroutine);
        core->PlaceMapObjectsCoroutine = {};
    }
    isPlaceInvisibleMapObjects(false);
    if (MapObjectsManager* manager = Singleton()) {
        manager->m_Unplaced.reset();
    }
}

std::uint64_t MapObjectsManager::BeginLoad() {
    // An invisible load that is not held by the application core ends at its
    // next step too: it sees that a newer load began.
    StopPlaceMapObjectsInvisible();
    isPlaceInvisibleMapObjects(false);
    m_Unplaced.reset();
    return ++m_LoadGeneration;
}

// --- the counter -----------------------------------------------------------------

engine::Routine MapObjectsManager::UpdatePlacedObjectByFrameCounter() {
    ++placedObjectByFrameCounter;
    if (placedObjectByFrameCounter % PlacedObjectsBudget() == 0) {
        ReportMapStage();
        co_await engine::EndOfFrame();
    }
}

engine::Routine MapObjectsManager::UpdatePlacedObjectsCounter() {
    ++placedObjectByFrameCounter;
    if (placedObjectByFrameCounter % PlacedObjectsBudget() == 0) {
        co_await engine::EndOfFrame();
    }
}

engine::Routine MapObjectsManager::CountPlaced(Loader loader) {
    if (loader == Loader::Invisible) {
        return UpdatePlacedObjectsCounter();
    }
    return UpdatePlacedObjectByFrameCounter();
}

void MapObjectsManager::ReportMapStage(bool placed) {
    m_LastReportedCounter = placedObjectByFrameCounter;
    MainManager* core = MainManager::Singleton();
    if (core == nullptr) {
        return;
    }
    // A map with nothing to count is placed as soon as it starts; a placed
    // one fills the stage even when some of its items were skipped.
    const float progress = placedObjectByFrameTotal > 0.f && !placed
                               ? std::min(1.f, static_cast<float>(placedObjectByFrameCounter) / placedObjectByFrameTotal)
                               : 1.f;
    core->UpdateLoadingProgressByProgress(Stage::MAP_INIT, progress);
}

// --- the steps shared by the loads ------------------------------------------------

void MapObjectsManager::AddSortedProduction(ProductionBehaviour& production) {
    auto& list = sortedBaseProductionBehaviours;
    const bool listed =
        std::any_of(list.begin(), list.end(), [&production](const auto& ref) { return ref.Get() == &production; });
    if (!listed) {
        list.emplace_back(&production);
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const BaseProductionBehaviour* qa = a.Get() != nullptr ? a->baseProductionBehaviour() : nullptr;
        const BaseProductionBehaviour* qb = b.Get() != nullptr ? b->baseProductionBehaviour() : nullptr;
        return BaseProductionBehaviour::Compare(qa, qb) < 0;
    });
}

void MapObjectsManager::ResetForLoad(const Data& data) {
    StopSpeedByLvlUp();
    sortedBaseProductionBehaviours.clear();
    m_WalkingVisitors.clear();
    m_OpenedChests.clear();
    m_RemovedHurdles.clear();
    m_UnlockedLands.clear();
    m_UnlockedBuildings.clear();
    // Locked until this farm's record unlocks it again.
    DirigibleBehaviour::isUnlocked(false);
    // Every placing starts with the pier locked; the farm's own record unlocks it.
    ShipOrdersBehaviour::isUnlocked(false);
    ApplyStaticObjects(data);
}

// The loading form of opening, removing and unlocking: the state is recorded
// without requests, effects or windows.
void MapObjectsManager::ApplyStaticObjects(const Data& data) {
    if (!data.static_objects) {
        return;
    }
    const StaticObjects& statics = *data.static_objects;
    m_LoadedFishingSpots = statics.fishing_spots;
    m_LoadedMineData = statics.mineData;
    // Through the player's own operations in their loading form: recorded
    // and applied silently, without requests, effects or windows.
    for (const MapId id : statics.opened_chests) {
        Open(id, true);
    }
    for (const MapId id : statics.removed_hurdles) {
        Remove(id, true);
    }
    for (const MapId id : statics.unlocked_lands) {
        Unlock(id, true, false);
    }
    for (const MapId id : statics.unlocked_features) {
        Unlock(id, true, false);
    }
}

// Closed land zones, hurdles not removed and chests not opened: what the
// generators will place, wherever it lies.
int MapObjectsManager::CountGeneratedObjects() const {
    int count = 0;
    const auto& zones = GrassBehaviour::GrassCoords::grassCoords;
    for (std::size_t index = 0; index < zones.size(); ++index) {
        const int zone = static_cast<int>(index);
        const bool isDefault =
            std::find(GrassBehaviour::DEFAULT_IDS.begin(), GrassBehaviour::DEFAULT_IDS.end(), zone) !=
            GrassBehaviour::DEFAULT_IDS.end();
        if (!isDefault && !Contains(m_UnlockedLands, MAP_ID_GRASS + static_cast<MapId>(index))) {
            ++count;
        }
    }
    if (MainManager::hurdlesLocation.IsArray()) {
        const std::size_t hurdles = MainManager::hurdlesLocation.Count();
        for (std::size_t index = 0; index < hurdles; ++index) {
            if (!Contains(m_RemovedHurdles, MAP_ID_HURDLES + static_cast<MapId>(index))) {
                ++count;
            }
        }
    }
    if (MainManager::chestsLocation.IsArray()) {
        std::size_t position = 0;
        for (const auto& [unused, location] : MainManager::chestsLocation.Children()) {
            // A location names its chest by its index; one without counts by its place.
            const std::int64_t index =
                location["index"].Exists() ? location["index"].AsLong() : static_cast<std::int64_t>(position);
            ++position;
            const std::optional<MapId> id = MapIdFromServerNumber(index, MAP_ID_CHESTS, MAP_ID_CHESTS_LAST);
            if (id && !Contains(m_OpenedChests, *id)) {
                ++count;
            }
        }
    }
    return count;
}

namespace {

std::size_t ItemCount(const MapObjectsManager::PlayerObjects* objects) {
    if (objects == nullptr) {
        return 0;
    }
    return objects->upgradable.size() + objects->fields.size() + objects->trees.size() + objects->productions.size() +
           objects->decorations.size() + objects->autoBuildings.size() + objects->animals.size();
}

}  // namespace

void MapObjectsManager::SortBetweenKinds(bool all) {
    // The invisible load's own sorts must run although its flag holds back
    // everybody else's.
    const bool held = isPlaceInvisibleMapObjects();
    isPlaceInvisibleMapObjects(false);
    if (all) {
        MainManager::SortAll();
    } else {
        Sort();
    }
    isPlaceInvisibleMapObjects(held);
}

void MapObjectsManager::FinishLoad(const Data& data, std::optional<MapId> counter, Loader loader) {
    if (counter) {
        map_id_counter = *counter;
    }
    if (data.map_id_server_id) {
        WWWManager::Singleton().map_id_server_id = *data.map_id_server_id;
    }
    createMapTime = TimeManager::currentTime();
    PlaceAchievementsObject();
    PlaceMarketStandObject();
    PlaceNewspaperObject();
    PlaceParcelObject();
    PlacePirateDrake();
    PlaceIslandHarbour();
    PlaceSanctuaryShip();
    PlaceOutmapBuildings();
    AchievementsManager::UpdateAchievementsShield();
    PlaceOrderObjects();
    PlaceDirigible();
    PlaceShipObjects();
    PlaceCoopHouse();
    PlaceCoopEventPier();
    PlaceEventCharacters();
    ResetMapObjectStates(loader == Loader::Invisible);
    StartSpeedByLvlUp();
    const MainManager* core = MainManager::Singleton();
    const bool ownFarm = core == nullptr || core->visiting == MainManager::Visiting::None;
    if (ownFarm && loader != Loader::Invisible) {
        FriendGiftReceiveData::PlaceGiftObjectsOnMap();
    }
}

// --- placing the kinds --------------------------------------------------------------

namespace {

// The name id a kind's object is made from: all fields share one template.
std::string TemplateNameOf(Kind kind, const std::string& name_id) { return kind == Fields ? "field" : name_id; }

void LogSkipped(const std::string& name_id, MapId map_id) {
    engine::Log::Warning("map load: ", name_id, " (map id ", map_id, ") has no template; skipped");
}

}  // namespace

// Makes one object of the kind from its template and gives the record to
// the kind's component; a template without that component still puts the
// object on the map under the record's id. False when there is no
// template: the item is skipped and not counted.
struct MapObjectsManager::RecordPlacer {
    MapObjectsManager& manager;
    int& skipped;

    template <typename Record, typename GiveRecord>
    bool operator()(Kind kind, const Record& record, GiveRecord giveRecord) const {
        MapObjectBehaviour* created = MapObjectBehaviour::Instantiate(TemplateNameOf(kind, record.tile.name_id));
        if (manager.m_Unplaced) {
            ++manager.m_Unplaced->handled[kind];
        }
        if (created == nullptr) {
            LogSkipped(record.tile.name_id, record.tile.map_id);
            ++skipped;
            return false;
        }
        if (!giveRecord(*created)) {
            created->data(record.tile);
        }
        // An object placed after the rest shows its friend's help now.
        if (manager.m_Unplaced) {
            if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
                hud->CheckToAddHelpUIBehaviour(created);
            }
        }
        return true;
    }
};

// The usual way of giving the record: to the component of the kind K, where
// the object has one.
struct MapObjectsManager::RecordGiver {
    template <typename K, typename Record>
    auto operator()(K* /*kindComponent*/, const Record& record) const {
        return [&record](MapObjectBehaviour& created) {
            if (K* component = ComponentOf<K>(&created)) {
                component->data(record);
                return true;
            }
            return false;
        };
    }
};

engine::Routine MapObjectsManager::PlaceKinds(const PlayerObjects* objects, Loader loader, std::uint64_t generation) {
    if (objects == nullptr) {
        co_return;
    }
    engine::Ref<MapObjectsManager> self(this);
    const LoadAlive alive(self, generation);
    const bool invisible = loader == Loader::Invisible;
    int skipped = 0;

    const RecordPlacer place{*this, skipped};
    const RecordGiver give{};

    for (const MainManager::Upgradable& record : objects->upgradable) {
        const bool storage = MainManager::GetNameType(record.tile.name_id) == "storage";
        const bool made = storage ? place(Upgradable, record, give(static_cast<StorageBehaviour*>(nullptr), record))
                                  : place(Upgradable, record, give(static_cast<AnimalHouseBehaviour*>(nullptr), record));
        if (made) {
            co_await CountPlaced(loader);
            if (!alive()) {
                co_return;
            }
        }
    }
    if (invisible) {
        StorageBehaviour::SetFills();
        SortBetweenKinds(false);
    }
    for (const FieldBehaviour::Data& record : objects->fields) {
        if (place(Fields, record, give(static_cast<FieldBehaviour*>(nullptr), record))) {
            co_await CountPlaced(loader);
            if (!alive()) {
                co_return;
            }
        }
    }
    if (invisible) {
        SortBetweenKinds(false);
    }
    for (const TreeBehaviour::Data& record : objects->trees) {
        if (place(Trees, record, give(static_cast<TreeBehaviour*>(nullptr), record))) {
            co_await CountPlaced(loader);
            if (!alive()) {
                co_return;
            }
        }
    }
    if (invisible) {
        SortBetweenKinds(false);
    }
    // The own farm's buildings under construction are the ones this map
    // places: a record left from an earlier map (a building finished or
    // gone meanwhile) would bring its bubble back at the next rebuild. The
    // second half of a split map adds to what the first half stored.
    if (!invisible) {
        const MainManager* core = MainManager::Singleton();
        if (core == nullptr || core->visiting == MainManager::Visiting::None) {
            HudUIBehaviour::productionBuildProgresDataList().clear();
        }
    }
    for (const ProductionBehaviour::Data& record : objects->productions) {
        ProductionBehaviour* production = nullptr;
        const bool made = place(Productions, record, [this, &record, &production](MapObjectBehaviour& created) {
            production = ComponentOf<ProductionBehaviour>(&created);
            if (production != nullptr) {
                production->data(record);
            }
            return production != nullptr;
        });
        if (!made) {
            continue;
        }
        if (production != nullptr) {
            // The workshop stands built unless a locked zone covers it.
            const bool built = record.tile.name_id == "production_workshop"
                                   ? !IsOnGrass(engine::Vector2Int{production->data().tile.x, production->data().tile.y})
                                   : record.completed;
            if (built) {
                sortedBaseProductionBehaviours.emplace_back(production);
            }
        }
        co_await CountPlaced(loader);
        if (!alive()) {
            co_return;
        }
    }
    if (invisible) {
        SortBetweenKinds(true);
    }
    for (const DecorationBehaviour::Data& record : objects->decorations) {
        // Fences, limited-life decorations and gift chests share the
        // decoration record; the most specific kind on the object takes it.
        if (place(Decorations, record,
                  [&record](MapObjectBehaviour& created) { return DecorationBehaviour::GiveRecord(created, record); })) {
            co_await CountPlaced(loader);
            if (!alive()) {
                co_return;
            }
        }
    }
    if (invisible) {
        SortBetweenKinds(true);
    }
    for (const AutoBuildingBehaviour::Data& record : objects->autoBuildings) {
        if (place(AutoBuildings, record, give(static_cast<AutoBuildingBehaviour*>(nullptr), record))) {
            co_await CountPlaced(loader);
            if (!alive()) {
                co_return;
            }
        }
    }
    if (invisible) {
        SortBetweenKinds(false);
    }
    for (const BaseAnimalBehaviour::Data& record : objects->animals) {
        // The kind binds its catalogue record first, then takes the map record.
        if (place(Animals, record, [&record](MapObjectBehaviour& created) { return AnimalKinds::Place(created, record); })) {
            co_await CountPlaced(loader);
            if (!alive()) {
                co_return;
            }
        }
    }
    if (invisible) {
        SortBetweenKinds(false);
    }
    if (skipped > 0) {
        engine::Log::Warning("map load: ", skipped, " items without a template were skipped");
    }
}

// --- the loads -----------------------------------------------------------------------

engine::Routine MapObjectsManager::InitializeByFrame() {
    engine::Ref<MapObjectsManager> self(this);
    ClearMapObjects();
    co_await GenerateGrassByFrame();
    if (!self) {
        co_return;
    }
    co_await GenerateHurdlesByFrame();
    if (!self) {
        co_return;
    }
    co_await GenerateChestsByFrame();
    if (!self) {
        co_return;
    }
    if (!MainManager::isInitialInitialized) {
        UpdateStartObjects();
    }
    UpdateStages();
}

engine::Routine MapObjectsManager::InitializeByFrameVisible() {
    engine::Ref<MapObjectsManager> self(this);
    ClearMapObjects();
    co_await GenerateGrassByFrameVisible();
    if (!self) {
        co_return;
    }
    co_await GenerateHurdlesByFrameVisible();
    if (!self) {
        co_return;
    }
    co_await GenerateChestsByFrameVisible();
    if (!self) {
        co_return;
    }
    if (!MainManager::isInitialInitialized) {
        UpdateStartObjects();
    }
    UpdateStages();
}

engine::Routine MapObjectsManager::InitializeByFrameInvisible() {
    engine::Ref<MapObjectsManager> self(this);
    co_await GenerateHurdlesByFrameInvisible();
    if (!self) {
        co_return;
    }
    co_await GenerateChestsByFrameInvisible();
}

engine::Routine MapObjectsManager::PlaceMapObjects(Data data) {
    engine::Ref<MapObjectsManager> self(this);
    const std::uint64_t generation = BeginLoad();
    LoadScope scope(*this);
    const LoadAlive alive(self, generation);
    ResetForLoad(data);
    const PlayerObjects* objects = data.player_objects ? &*data.player_objects : nullptr;
    placedObjectByFrameCounter = 0;
    m_LastReportedCounter = -1;
    placedObjectByFrameTotal = static_cast<float>(ItemCount(objects) + static_cast<std::size_t>(CountGeneratedObjects()));
    co_await InitializeByFrame();
    if (!alive()) {
        co_return;
    }
    co_await PlaceKinds(objects, Loader::Plain, generation);
    if (!alive()) {
        co_return;
    }
    FinishLoad(data, objects != nullptr ? std::optional<MapId>(objects->map_id_counter) : std::nullopt, Loader::Plain);
    scope.End();
    // The bar's map stage is full once the map stands, whatever the budget.
    ReportMapStage(true);
}

engine::Routine MapObjectsManager::PlaceMapObjectsVisible(Data data) {
    engine::Ref<MapObjectsManager> self(this);
    const std::uint64_t generation = BeginLoad();
    LoadScope scope(*this);
    const LoadAlive alive(self, generation);
    ResetForLoad(data);
    const PlayerObjects* objects = data.player_objects_visible ? &*data.player_objects_visible : nullptr;
    placedObjectByFrameCounter = 0;
    m_LastReportedCounter = -1;
    placedObjectByFrameTotal = static_cast<float>(ItemCount(objects) + static_cast<std::size_t>(CountGeneratedObjects()));
    co_await InitializeByFrameVisible();
    if (!alive()) {
        co_return;
    }
    co_await PlaceKinds(objects, Loader::Visible, generation);
    if (!alive()) {
        co_return;
    }
    // The counter goes on after the invisible part's ids, so a new object
    // never takes the id of one still to be placed.
    std::optional<MapId> counter;
    if (data.player_objects_invisible) {
        counter = data.player_objects_invisible->map_id_counter;
    } else if (objects != nullptr) {
        counter = objects->map_id_counter;
    }
    FinishLoad(data, counter, Loader::Visible);
    scope.End();
    ReportMapStage(true);
}

engine::Routine MapObjectsManager::PlaceMapObjectsInvisible(Data data) {
    engine::Ref<MapObjectsManager> self(this);
    // Runs after its visible half, so it is not a new map: it keeps the
    // registry, the counter and the total, and begins no new load.
    const std::uint64_t generation = m_LoadGeneration;
    LoadScope scope(*this);
    const LoadAlive alive(self, generation);
    const PlayerObjects* objects = data.player_objects_invisible ? &*data.player_objects_invisible : nullptr;
    StopSpeedByLvlUp();
    isPlaceInvisibleMapObjects(true);
    m_Unplaced = std::make_shared<UnplacedRecords>();
    if (objects != nullptr) {
        m_Unplaced->objects = *objects;
    }
    co_await GenerateGrassByFrameInvisible();
    if (!alive()) {
        co_return;
    }
    SortBetweenKinds(false);
    co_await PlaceKinds(objects, Loader::Invisible, generation);
    if (!alive()) {
        co_return;
    }
    co_await InitializeByFrameInvisible();
    if (!alive()) {
        co_return;
    }
    isPlaceInvisibleMapObjects(false);
    m_Unplaced.reset();
    FinishLoad(data, std::nullopt, Loader::Invisible);
    scope.End();
    MainManager::SortAll();
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->ResortHelpUIBehaviours();
    }
    if (MainManager* core = MainManager::Singleton()) {
        core->PlaceMapObjectsCoroutine = {};
    }
}

engine::Routine MapObjectsManager::PlaceCurrentMapData() {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        co_return;
    }
    // Made before the await: a temporary inside a co_await expression is not
    // safe with every compiler.
    Data snapshot = state.currentMapData ? *state.currentMapData : Data{};
    engine::Routine load = manager->PlaceMapObjects(std::move(snapshot));
    co_await std::move(load);
}

void MapObjectsManager::AppendUnplacedInvisibleRecords(PlayerObjects& into) const {
    if (!m_Unplaced) {
        return;
    }
    const PlayerObjects& from = m_Unplaced->objects;
    const auto rest = [this](const auto& list, Kind kind, auto& to) {
        for (std::size_t i = std::min(m_Unplaced->handled[kind], list.size()); i < list.size(); ++i) {
            to.push_back(list[i]);
        }
    };
    rest(from.upgradable, Upgradable, into.upgradable);
    rest(from.fields, Fields, into.fields);
    rest(from.trees, Trees, into.trees);
    rest(from.productions, Productions, into.productions);
    rest(from.decorations, Decorations, into.decorations);
    rest(from.autoBuildings, AutoBuildings, into.autoBuildings);
    rest(from.animals, Animals, into.animals);
}

// --- the refresh after a re-synchronisation --------------------------------------------

engine::Routine MapObjectsManager::UpdatePlacedObjects(engine::JSONNode answer) {
    MapObjectsManager* found = Singleton();
    if (found == nullptr) {
        co_return;
    }
    engine::Ref<MapObjectsManager> self(found);
    // The farm is the server's again: whatever an invisible load would
    // still add belongs to the map before the error.
    const std::uint64_t generation = found->BeginLoad();
    LoadScope scope(*found);
    const LoadAlive alive(self, generation);
    const PlayerObjects records = PlayerObjects::FromSyncAnswer(answer, WWWManager::Singleton().map_id_server_id);
    found->placedObjectByFrameCounter = 0;
    found->placedObjectByFrameTotal = 0.f;

    // A record whose object is not placed (or is of another kind) is passed
    // over; it still takes its step.
    for (const FieldBehaviour::Data& record : records.fields) {
        if (FieldBehaviour* field = GetMapObject<FieldBehaviour>(record.tile.map_id)) {
            field->SetData(record, false);
        }
        co_await self->UpdatePlacedObjectsCounter();
        if (!alive()) {
            co_return;
        }
    }
    for (const ProductionBehaviour::Data& record : records.productions) {
        if (ProductionBehaviour* production = GetMapObject<ProductionBehaviour>(record.tile.map_id)) {
            production->SetData(record, false);
        }
        co_await self->UpdatePlacedObjectsCounter();
        if (!alive()) {
            co_return;
        }
    }
    for (const TreeBehaviour::Data& record : records.trees) {
        if (TreeBehaviour* tree = GetMapObject<TreeBehaviour>(record.tile.map_id)) {
            tree->SetData(record, false);
        }
        co_await self->UpdatePlacedObjectsCounter();
        if (!alive()) {
            co_return;
        }
    }
    for (const BaseAnimalBehaviour::Data& record : records.animals) {
        AnimalKinds::Refresh(record);
        co_await self->UpdatePlacedObjectsCounter();
        if (!alive()) {
            co_return;
        }
    }
    scope.End();
}
