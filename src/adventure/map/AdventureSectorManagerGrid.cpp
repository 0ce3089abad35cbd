/*
 * Builds the fog grid and answers questions about it. GenerateSectors first makes a cell for each
 * fogable sub-tile, then reads the sectors, which add cells of their own, and links the fences
 * last, when the cells they may stand on exist. Cells are owned by the manager's table and
 * referred to elsewhere by raw pointer. Each cell copies its objects from the map registry, so the
 * copy is checked against the registry before it is relied on. Sectors subscribe to the objects
 * they depend on, and those events start the sector's clear. Times of the clear ripple are
 * measured from lastClearPos.
 */
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureMainManager.h"

// The fog grid: its cells, sectors, neighbours and fence links, and the
// questions the rest of the map asks it.

namespace Adventures {

// Named inside the anonymous namespace: the folder is compiled as one unit.
namespace {
namespace fog_grid {

using Key = AdventureTileManager::SubtileKey;
using CellMech = AdventureSectorManager::CellMech;

// Compares sub-tile keys and not raw floats, so a position computed by adding an offset matches a
// stored one whenever both give the same key.
bool SamePosition(engine::Vector3 a, engine::Vector3 b) { return Key::Of(a) == Key::Of(b); }

bool Lists(const std::vector<engine::Vector3>& positions, engine::Vector3 position) {
    return std::any_of(positions.begin(), positions.end(),
                       [position](engine::Vector3 p) { return SamePosition(p, position); });
}

// Keeps insertion order and returns false when the value is already there. Sector pointers compare
// by identity, so two sectors with the same id both stay in a list.
template <typename T>
bool AddOnceTo(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) != list.end()) {
        return false;
    }
    list.push_back(value);
    return true;
}

// Identity is the object's address, so a reference whose object is gone matches nothing here.
bool AddObjectOnce(AdventureSectorManager::ObjectList& list, AdventureObject& object) {
    if (std::any_of(list.begin(), list.end(), [&object](const auto& ref) { return ref.Get() == &object; })) {
        return false;
    }
    list.emplace_back(&object);
    return true;
}

// The registry's objects on a sub-tile, or null when it has no list there
// (or no registry exists yet).
const AdventureMapObjectsManager::ObjectList* RegistryObjectsAt(engine::Vector3 subtile) {
    const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    if (registry == nullptr || !registry->indexesBuilt) {
        return nullptr;
    }
    const auto found = registry->mapObjectsPerSubtile.find(Key::Of(subtile));
    return found == registry->mapObjectsPerSubtile.end() ? nullptr : &found->second;
}

// The registry's table of objects by id, or null while no map build made it.
const AdventureMapObjectsManager* RegistryById() {
    const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    return registry != nullptr && registry->indexesBuilt ? registry : nullptr;
}

// A dependency still to come: registered, short of its last state and
// without its "clear_sector" event fired.
bool IsPending(const AdventureObject& object) { return !object.IsLastState() && !object.isSectorClearEventTriggered; }

// `direction` is used unchecked as an index, so callers must keep it within 0 to 3. With an offset
// of (a, b) and `times` 2 the result lies at (x + 2a, y + 2b); z is kept, so the search stays on
// the cell's own height.
engine::Vector3 Offset(engine::Vector3 position, int direction, float times) {
    const auto& offset = AdventureSectorManager::kNeighbourOffsets[static_cast<std::size_t>(direction)];
    return {position.x + offset[0] * times, position.y + offset[1] * times, position.z};
}

}  // namespace fog_grid
}  // namespace

using namespace fog_grid;

// --- CellMech ------------------------------------------------------------------------------------------

AdventureSectorManager::CellMech::CellMech(AdventureSectorManager& owner, engine::Vector3 pos)
    : position(pos), drop(AdventureTileManager::GetZLevelNeighborDrops(pos)), manager(&owner) {
    // Without a registry list the cell starts with no objects; UpdateObjects can fill it later.
    if (const auto* registered = RegistryObjectsAt(position)) {
        objects = *registered;
    }
    TakeFences();
}

// Splits the cell's objects in two: those with a fence line go to `fences`, the rest stay in
// `objects`. The manager's fence tables receive `this`, so the cell must keep its address
// afterwards.
void AdventureSectorManager::CellMech::TakeFences() {
    for (const auto& ref : objects) {
        AdventureObject* object = ref.Get();
        if (object == nullptr || !object->hasFenceLine) {
            continue;
        }
        // Only the first fence object met on the cell gets the cell in its
        // list here; the new fence rule gives it to the others.
        if (!isFence) {
            // The flag also guards the plain push_back into cellsFenceDict: when UpdateObjects
            // calls this again, the cell is already a fence and is not listed twice. With fences A
            // and B on a new cell, A's list gets the cell, while B is just added to `fences`.
            isFence = true;
            AddOnceTo(manager->cellsFence, this);
            manager->cellsFenceDict[object->InstanceId()].push_back(this);
        }
        AddObjectOnce(fences, *object);
    }
    // Done after the loop, since erasing from `objects` while walking it would invalidate the
    // iteration.
    std::erase_if(objects, [this](const auto& ref) {
        return std::any_of(fences.begin(), fences.end(), [&ref](const auto& f) { return f.Get() == ref.Get(); });
    });
}

// Neighbours are looked up on the first request, because cells are created one by one and those
// around this one may not exist at construction. The result is then cached: a cell added later, or
// a fence flag set later, does not change it.
const std::array<CellMech*, 4>& AdventureSectorManager::CellMech::GetNeighbours() {
    if (!initNeighbours) {
        CreateNeighbours();
    }
    return neighbours;
}

const std::array<CellMech*, 4>& AdventureSectorManager::CellMech::GetNeighboursFar() {
    if (!initNeighbours) {
        CreateNeighbours();
    }
    return neighboursFar;
}

// Slot i of both arrays belongs to direction i of kNeighbourOffsets, and null means there is no
// link that way.
void AdventureSectorManager::CellMech::CreateNeighbours() {
    neighbours.fill(nullptr);
    neighboursFar.fill(nullptr);
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p = Offset(position, i, 1.f);
        CellMech* next = manager->FindCell(p);
        // A drop recorded on either side cuts the link, so the fog does not pass between two
        // levels even if one of the cells lists the other and not the reverse.
        if (next != nullptr && !Lists(drop, p) && !Lists(next->drop, position)) {
            neighbours[static_cast<std::size_t>(i)] = next;
        }
    }
    // Far neighbours, two steps away, exist for fence cells alone and need the near neighbour in
    // the same direction: where the first step is missing or cut by a drop, the second is refused
    // too.
    if (isFence) {
        for (int i = 0; i < 4; ++i) {
            const engine::Vector3 q = Offset(position, i, 2.f);
            CellMech* far = manager->FindCell(q);
            if (far != nullptr && !Lists(drop, q) && neighbours[static_cast<std::size_t>(i)] != nullptr) {
                neighboursFar[static_cast<std::size_t>(i)] = far;
            }
        }
    }
    initNeighbours = true;
}

// Drops references that are dead or that the registry no longer lists on this sub-tile. It adds
// nothing: an object that arrived since is picked up by UpdateObjects.
void AdventureSectorManager::CellMech::RevalidateObjects() {
    // Nothing to keep or drop: open ground asks this of every cell a clear
    // walks, several times a clear.
    if (objects.empty()) {
        return;
    }
    const auto* registered = RegistryObjectsAt(position);
    // No list for the sub-tile means nothing stands here now, so every kept reference is stale.
    if (registered == nullptr) {
        objects.clear();
        return;
    }
    std::erase_if(objects, [registered](const auto& ref) {
        const AdventureObject* object = ref.Get();
        return object == nullptr || std::none_of(registered->begin(), registered->end(),
                                                 [object](const auto& r) { return r.Get() == object; });
    });
}

// Takes the registry's list afresh, which brings the fence objects back into `objects`; TakeFences
// must follow to move them out again. Fences gathered earlier stay in `fences`.
void AdventureSectorManager::CellMech::UpdateObjects() {
    const auto* registered = RegistryObjectsAt(position);
    objects = registered != nullptr ? *registered : ObjectList{};
    TakeFences();
}

// Asks the registry directly, not the cell's copy, so fence objects count here as well although
// TakeFences removed them from `objects`. A sub-tile without a list is empty.
bool AdventureSectorManager::CellMech::IsEmpty() const {
    const auto* registered = RegistryObjectsAt(position);
    return registered == nullptr || std::none_of(registered->begin(), registered->end(), [](const auto& ref) {
               return ref && ref->needStopFogClearing;
           });
}

// Unlike IsEmpty, this looks at the cell's own `objects`, so a fence does not make the cell
// occupied. The copy is revalidated first, or an object that has left would still block.
bool AdventureSectorManager::CellMech::IsEmptyObj() {
    RevalidateObjects();
    for (const auto& ref : objects) {
        const AdventureObject* object = ref.Get();
        if (object == nullptr) {
            continue;
        }
        // A chest passes whatever its flags are; anything else must ignore taps and also not stop
        // the clearing.
        const bool passable = (object->ignoreTap && !object->needStopFogClearing) ||
                              object->ObjectType == AdventureObject::Type::Chest;
        if (!passable) {
            return false;
        }
    }
    return true;
}

// --- SectorStatic -------------------------------------------------------------------------------------

AdventureSectorManager::SectorStatic::SectorStatic(AdventureSectorManager& owner, const engine::JSONNode& node)
    : id(node["id"].Value()), manager(&owner) {
    std::size_t refused = 0;
    for (const auto& [key, pair] : node["positions"].Children()) {
        // A point is two numbers; anything else would put a cell at the origin.
        if (!pair.IsArray() || pair.Count() < 2 || !pair[0].IsNumber() || !pair[1].IsNumber()) {
            // Refused points are counted and reported in one message after the loop, and the
            // sector keeps its valid points.
            ++refused;
            continue;
        }
        const engine::Vector3 p = owner.GetSubtile({pair[0].AsFloat(), pair[1].AsFloat(), 0.f});
        // AddCell returns the existing cell when there is one, so sectors can share a cell, and
        // two points on one sub-tile list it twice. A point outside the fogable sub-tiles gets a
        // new cell.
        CellMech* cell = owner.AddCell(p);
        cellsInside.push_back(cell);
        // Holds until the sector's clear, which resets it for the cells inside.
        cell->isStatic = true;
    }
    if (refused > 0) {
        engine::Log::Error("AdventureSectorManager: у сектора \"", id, "\" ", refused,
                           " позиций не вида [x, y], они пропущены");
    }
    // Set before Create calls ReadDepends, which counts the dependencies already met.
    happenedClears = 0;
}

AdventureSectorManager::SectorPtr AdventureSectorManager::SectorStatic::Create(AdventureSectorManager& owner,
                                                                               const engine::JSONNode& node) {
    // Made in two steps because ReadDepends calls shared_from_this, which throws until a
    // shared_ptr owns the sector; the constructor is too early for it.
    auto sector = std::make_shared<SectorStatic>(owner, node);
    sector->ReadDepends(node);
    return sector;
}

// Links the sector to each dependency and sorts them: a pending object is subscribed to, one
// already done or gone from the map counts as a clear, and an id never seen on the map does
// neither. With one pending, one at its last state and one unknown, `depends` holds three ids and
// happenedClears is 1. Without a built registry nothing is read, and `depends` stays empty.
void AdventureSectorManager::SectorStatic::ReadDepends(const engine::JSONNode& node) {
    const AdventureMapObjectsManager* registry = RegistryById();
    if (registry == nullptr) {
        return;
    }
    for (const auto& [key, element] : node["depends"].Children()) {
        if (element.IsNull()) {
            continue;
        }
        const std::string dependId = element.Value();
        depends.push_back(dependId);
        // Linked even when no object has this id now, as PrepareFog finds the sectors to open by
        // the saved name alone.
        manager->linkedSectorsClear[dependId].push_back(shared_from_this());
        if (AdventureObject* object = registry->GetObjectByID(dependId)) {
            if (IsPending(*object)) {
                SubscribeTo(*object);
            } else {
                ++happenedClears;
            }
        } else if (std::find(registry->mapObjectsIDsEverExisted.begin(), registry->mapObjectsIDsEverExisted.end(),
                             dependId) != registry->mapObjectsIDsEverExisted.end()) {
            // Gone from the map already: its clear was made on an earlier visit.
            ++happenedClears;
        }
    }
}

void AdventureSectorManager::SectorStatic::SubscribeTo(AdventureObject& object) {
    // Handlers live in the sector: they go with it, and a new set replaces
    // the old so a dependency calls the sector once.
    auto& handlers = dependSubscriptions[object.Id];
    handlers.clear();
    // One dependency can raise more than one of these events. ClearSector returns at once when the
    // sector is cleared, and its routine checks again after its wait, so the repeats do not clear
    // it twice.
    const auto handler = [this](AdventureObject& o) { ClearSector(o); };
    handlers.push_back(object.OnUpdateDependSectorAndBlocker.Subscribe(handler));
    handlers.push_back(object.OnClear.Subscribe(handler));
    handlers.push_back(object.OnLastState.Subscribe(handler));
}

// Renews the links and subscriptions against the objects registered now. It can be repeated: links
// are added once and SubscribeTo replaces its handlers. happenedClears is left as it was.
void AdventureSectorManager::SectorStatic::UpdateDependObjects() {
    const AdventureMapObjectsManager* registry = RegistryById();
    if (registry == nullptr) {
        return;
    }
    for (const std::string& dependId : depends) {
        AddOnceTo(manager->linkedSectorsClear[dependId], shared_from_this());
        if (AdventureObject* object = registry->GetObjectByID(dependId); object != nullptr && IsPending(*object)) {
            SubscribeTo(*object);
        }
    }
}

// The sector's quest counts as a dependency too, but an unset questId must not match an empty id.
bool AdventureSectorManager::SectorStatic::IsDepends(const std::string& dependId) const {
    return std::find(depends.begin(), depends.end(), dependId) != depends.end() ||
           (!questId.empty() && dependId == questId);
}

bool AdventureSectorManager::SectorStatic::IsDependInList(const std::vector<std::string>& ids) const {
    const auto listed = [&ids](const std::string& s) { return std::find(ids.begin(), ids.end(), s) != ids.end(); };
    return std::any_of(depends.begin(), depends.end(), listed) || (!questId.empty() && listed(questId));
}

// Gives the sub-tile of the first dependency, in saved order, that is still registered, whether or
// not it is done. ClearSectorById passes lastClearPos as the default, so the ripple's origin stays
// put when none is found.
engine::Vector3 AdventureSectorManager::SectorStatic::GetAnyDependPos(engine::Vector3 defaultPos) const {
    if (const AdventureMapObjectsManager* registry = RegistryById()) {
        for (const std::string& dependId : depends) {
            if (const AdventureObject* object = registry->GetObjectByID(dependId)) {
                return manager->GetSubtile(object->GetPosition());
            }
        }
    }
    return defaultPos;
}

float AdventureSectorManager::SectorStatic::GetClearTime(const AdventureObject& obj) const {
    return GetClearTime(obj.GetPosition());
}

float AdventureSectorManager::SectorStatic::GetClearTime(engine::Vector3 origin) const {
    if (cellsInside.empty()) {
        return 0.f;
    }
    // Starts from a real cell and not from zero, because a time can be negative for a cell very
    // near the origin.
    float longest = manager->GetDistanceTimeModif(origin, cellsInside.front()->position);
    for (const CellMech* cell : cellsInside) {
        longest = std::max(longest, manager->GetDistanceTimeModif(origin, cell->position));
    }
    return longest;
}

// --- the manager ------------------------------------------------------------------------------------------

engine::Task<> AdventureSectorManager::GenerateSectors(engine::JSONNode sector) {
    // From now on whatever leaves the map or reaches its last state clears
    // the fog under itself.
    registryHandlers.clear();
    if (AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
        // The handlers hold a reference that can be tested, not a bare `this`, so an event
        // arriving after the manager is gone does nothing.
        engine::Ref<AdventureSectorManager> self(this);
        const auto clearUnder = [self](AdventureObject& object) {
            if (AdventureSectorManager* fog = self.Get()) {
                fog->ClearHandler(object);
            }
        };
        registryHandlers.push_back(registry->OnObjectCleared.Subscribe(clearUnder));
        registryHandlers.push_back(registry->OnObjectLastState.Subscribe(clearUnder));
    }

    // These cells come first in cellsInOrder, followed by those that sectors add;
    // LinkFencesNewRule walks the cells in that order.
    for (const engine::Vector3 subtile : AdventureTileManager::GetAllFogableSubtiles()) {
        AddCell(subtile);
    }

    if (sector.Exists() && !(sector.IsString() && sector.Value().empty())) {
        for (const auto& [key, entry] : sector.Children()) {
            // A later entry of the same id takes the name; the earlier keeps
            // its cells and its links.
            SectorPtr made = SectorStatic::Create(*this, entry);
            // Must be asked before the assignment below, which puts the id in the table.
            if (!sectorsDict.contains(made->id)) {
                sectorsInOrder.push_back(made->id);
            }
            // std::move is just a cast here: `made` is emptied inside the assignment, after
            // made->id has served as the key.
            sectorsDict[made->id] = std::move(made);
        }
    }

    if (IsNewFenceIsland()) {
        LinkFencesNewRule();
    } else {
        LinkFencesOldRule();
    }
    co_return;
}

// The id is tested first, so an island with "limited_" anywhere in its id follows the new rule
// even before its info is loaded. After that a missing info means the old rule, a competition asks
// its config, and every type besides Default and Competition takes the new rule.
bool AdventureSectorManager::IsNewFenceIsland() {
    const AdventureMainManager* main = AdventureMainManager::Singleton();
    if (main == nullptr) {
        return false;
    }
    if (main->currentAdventureId.find("limited_") != std::string::npos) {
        return true;
    }
    const AdventureInfo* info = main->currentAdventureInfo.get();
    if (info == nullptr) {
        return false;
    }
    switch (info->adventureType) {
        case AdventureType::Default:
            return false;
        case AdventureType::Competition: {
            const auto& config = AdventureCompetitionEventManager::info;
            return config != nullptr && config->IsNewFence(info);
        }
        default:
            return true;
    }
}

void AdventureSectorManager::LinkFencesOldRule() {
    // Each fence object links itself (once); the list is taken first, as the
    // linking adds cells to cellsFence.
    std::vector<engine::Ref<AdventureObject>> fenceObjects;
    for (const CellMech* cell : cellsFence) {
        fenceObjects.insert(fenceObjects.end(), cell->fences.begin(), cell->fences.end());
    }
    for (const auto& ref : fenceObjects) {
        if (AdventureObject* object = ref.Get()) {
            object->RevalidateFence(true);
        }
    }
}

// Gathers the cells under each fence's points and links them all to it, where the old rule leaves
// that work to the object.
void AdventureSectorManager::LinkFencesNewRule() {
    for (CellMech* cell : cellsInOrder) {
        const ObjectList fenceObjects = cell->fences;
        for (const auto& ref : fenceObjects) {
            AdventureObject* object = ref.Get();
            if (object == nullptr || object->validatedFence) {
                continue;
            }
            // Marked before linking: the object is about to be added to other cells that this walk
            // may still reach, and they must skip it.
            object->validatedFence = true;
            // The cell where the fence was found is included even if no point falls on it. With
            // five points, of which one is on that cell, two share another sub-tile, one is off
            // the grid and one is on a third cell, three cells are gathered.
            CellList gathered{cell};
            for (const engine::Vector3 point : object->fencePoints) {
                if (CellMech* at = GetCell(point)) {
                    AddOnceTo(gathered, at);
                }
            }
            for (CellMech* linked : gathered) {
                LinkFence(*linked, *object);
            }
        }
    }
}

// Keeps both directions in step: the manager lists the cell under the fence, and the cell lists
// the fence. Repeating the call for the same pair changes nothing.
void AdventureSectorManager::LinkFence(CellMech& cell, AdventureObject& fence) {
    AddOnceTo(cellsFence, &cell);
    AddOnceTo(cellsFenceDict[fence.InstanceId()], &cell);
    cell.isFence = true;
    AddObjectOnce(cell.fences, fence);
}

// Null means the fence has no cells listed. The result points into the table itself, so cells
// linked later show through it.
const AdventureSectorManager::CellList* AdventureSectorManager::FenceCellsOf(const AdventureObject& fence) const {
    const auto found = cellsFenceDict.find(fence.InstanceId());
    return found == cellsFenceDict.end() ? nullptr : &found->second;
}

engine::Vector3 AdventureSectorManager::GetSubtile(engine::Vector3 position) const {
    return AdventureTileManager::GetSubtile(position);
}

// Measures from lastClearPos, so a clear must set its origin before asking for delays.
float AdventureSectorManager::GetDistanceTimeModif(engine::Vector3 target) const {
    return GetDistanceTimeModif(lastClearPos, target);
}

float AdventureSectorManager::GetDistanceTimeModif(engine::Vector3 origin, engine::Vector3 target) const {
    // While the map is being set up or the saved clears are replayed, the delay is zero and the
    // fog goes without a ripple.
    if (!initialized || ignoreTime || !AdventureMainManager::isInitialized) {
        return 0.f;
    }
    const float dx = target.x - origin.x;
    const float dy = target.y - origin.y;
    const float dz = target.z - origin.z;
    // The ripple covers five units a second, and clearDelay is the time at distance 1. At distance
    // 6 the result is clearDelay + 1; at distance 0 it is clearDelay - 0.2, which may fall below
    // zero, so callers compare with zero and do not expect a positive time.
    return clearDelay + (std::sqrt(dx * dx + dy * dy + dz * dz) - 1.f) / 5.f;
}

// Expects a position already brought to its sub-tile; GetCell does that for an arbitrary point.
// Null means the grid has no cell there.
AdventureSectorManager::CellMech* AdventureSectorManager::FindCell(engine::Vector3 subtile) const {
    const auto found = cellsMechDict.find(Key::Of(subtile));
    return found == cellsMechDict.end() ? nullptr : found->second.get();
}

AdventureSectorManager::CellMech* AdventureSectorManager::GetCell(engine::Vector3 point) const {
    return FindCell(GetSubtile(point));
}

AdventureSectorManager::CellMech* AdventureSectorManager::AddCell(engine::Vector3 subtile) {
    auto& slot = cellsMechDict[Key::Of(subtile)];
    if (slot == nullptr) {
        // Each cell is allocated on its own, so it keeps its address as the table grows;
        // cellsInOrder, the sectors and the fence lists all hold raw pointers to it.
        slot = std::make_unique<CellMech>(*this, subtile);
        cellsInOrder.push_back(slot.get());
    }
    return slot.get();
}

// Outside the grid the answer is no, whereas IsClearFromFence says yes there: a click needs a cell
// free of fog, while a fence needs a cell to stand on.
bool AdventureSectorManager::IsClearToClick(engine::Vector3 point) const {
    const CellMech* cell = GetCell(point);
    return cell != nullptr && !cell->isFog;
}

bool AdventureSectorManager::IsClearFromFence(engine::Vector3 point) const {
    const CellMech* cell = GetCell(point);
    return cell == nullptr || !cell->isFence;
}

// A cleared sector counts as absent even while it is still in the table, so the answer does not
// depend on when ClearSectorById erases it.
bool AdventureSectorManager::IsSectorExists(const std::string& id) const {
    const auto found = sectorsDict.find(id);
    return found != sectorsDict.end() && found->second != nullptr && !found->second->cleared;
}

// Squared distances are enough for ordering: from the origin, (3, 4) gives 25 and comes before (5,
// 1) with 26. Height is ignored here, unlike in GetDistanceTimeModif, and cells at equal distance
// keep their order.
void AdventureSectorManager::SortByDistance(CellList& cells, engine::Vector3 position) {
    const auto distance = [position](const CellMech* cell) {
        const float dx = cell->position.x - position.x;
        const float dy = cell->position.y - position.y;
        return dx * dx + dy * dy;
    };
    std::stable_sort(cells.begin(), cells.end(), [&distance](const CellMech* a, const CellMech* b) {
        // Nulls go first. Two nulls compare as equal, which keeps the ordering valid for the sort.
        if (a == nullptr || b == nullptr) {
            return a == nullptr && b != nullptr;
        }
        return distance(a) < distance(b);
    });
}

void AdventureSectorManager::OnDestroy() {
    registryHandlers.clear();
    for (const auto& [id, sector] : sectorsDict) {
        sector->StopListening();
    }
    // Reaches the sectors that have left sectorsDict, by a scenario's clear or a later entry with
    // the same id, but are still held by their links. A sector found in both tables is told more
    // than once.
    for (const auto& [id, sectors] : linkedSectorsClear) {
        for (const SectorPtr& sector : sectors) {
            sector->StopListening();
        }
    }
}

}  // namespace Adventures
