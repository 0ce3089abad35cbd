// The draw order of the whole map: objects ranked back to front by their
// footprints, each given a run of consecutive sorting orders. A move re-places
// only the moved object while the map holds the objects of the last full sort.
#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/SceneManager.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"

using engine::Vector2Int;

namespace {

// The characters and the season buildings, in the order the sort takes them.
std::vector<MapObjectBehaviour*> SortedExtras() {
    std::vector<MapObjectBehaviour*> list;
    for (MapObjectBehaviour* character :
         {ChefBehaviour::ActiveMapObject(), BalloonSellerBehaviour::ActiveMapObject(),
          PostmanBehaviour::ActiveMapObject()}) {
        if (character != nullptr && !character->ignoreSorting) {
            list.push_back(character);
        }
    }
    for (MapObjectBehaviour* building : {OutmapSeasonEventType1Behaviour::ActiveMapObject(),
                                         OutmapSeasonEventType2Behaviour::ActiveMapObject()}) {
        if (building != nullptr && building->gameObject().activeInHierarchy()) {
            list.push_back(building);
        }
    }
    return list;
}

bool Sorted(const MapObjectBehaviour* placed, bool tile) {
    return placed != nullptr && !placed->ignoreSorting && placed->baseMapObjectBehaviour && !tile;
}

bool HeldBack() {
    const MainManager* main = MainManager::Singleton();
    return (main != nullptr && main->isLoading) || MapObjectsManager::isPlaceInvisibleMapObjects();
}

}  // namespace

std::vector<MapObjectBehaviour*> MapObjectsManager::CollectSorted(
    std::vector<SortMember>* members, std::vector<MapObjectBehaviour*>* extras) const {
    std::vector<MapObjectBehaviour*> list = SortedExtras();
    if (extras != nullptr) {
        *extras = list;
    }
    if (members != nullptr) {
        members->clear();
        members->reserve(m_MapObjects.size());
    }
    list.reserve(list.size() + m_MapObjects.size());
    for (const auto& [map_id, object] : m_MapObjects) {
        MapObjectBehaviour* placed = object.Get();
        const bool tile = placed != nullptr && placed->baseMapObjectBehaviour &&
                          placed->baseMapObjectBehaviour->name_type() == "decorationtile";
        const bool sorted = Sorted(placed, tile);
        if (members != nullptr) {
            members->push_back(SortMember{map_id, placed, tile, sorted});
        }
        if (sorted) {
            list.push_back(placed);
        }
    }
    return list;
}

// A move asks this every time: the version answers without walking the map,
// unless an object was destroyed this frame (its references read null before
// the end-of-frame flush tells anyone) or the version moved, when the members
// are compared one by one as the sort collected them.
bool MapObjectsManager::SameSortMembers() {
    if (SortedExtras() != m_SortExtras) {
        return false;
    }
    if (m_SortedMembersVersion == m_SortMembersVersion && m_SortedFreedCount == MapObjectBehaviour::FreedCount() &&
        !engine::SceneManager::HasPendingDestroys()) {
        return true;
    }
    if (m_SortMembers.size() != m_MapObjects.size()) {
        return false;
    }
    auto member = m_SortMembers.begin();
    for (const auto& [map_id, object] : m_MapObjects) {
        MapObjectBehaviour* placed = object.Get();
        if (member->id != map_id || member->object != placed ||
            Sorted(placed, member->tile) != member->sorted) {
            return false;
        }
        ++member;
    }
    m_SortedMembersVersion = m_SortMembersVersion;
    m_SortedFreedCount = MapObjectBehaviour::FreedCount();
    return true;
}

void MapObjectsManager::CheckFencesNear(
    const std::vector<std::pair<Vector2Int, Vector2Int>>& footprints) const {
    std::vector<FenceBehaviour*> fences;
    for (const auto& [low, high] : footprints) {
        for (int x = low.x - 1; x <= high.x + 1; ++x) {
            for (int y = low.y - 1; y <= high.y + 1; ++y) {
                const Vector2Int at{x, y};
                if (!TerrainManager::IsWithinLimit(at)) {
                    continue;
                }
                for (const std::uint64_t id : TerrainManager::GetTile(at).m_MapIds) {
                    MapObjectBehaviour* object = GetMapObjectBehaviour(id);
                    if (object == nullptr || !std::string_view(NameIdOf(object)).starts_with("fence")) {
                        continue;
                    }
                    if (FenceBehaviour* fence = ComponentOf<FenceBehaviour>(object);
                        fence != nullptr && std::find(fences.begin(), fences.end(), fence) == fences.end()) {
                        fences.push_back(fence);
                    }
                }
            }
        }
    }
    for (FenceBehaviour* fence : fences) {
        fence->Check();
    }
}

MapObjectsManager* MapObjectsManager::SortableNow() {
    MapObjectsManager* manager = Singleton();
    if (manager != nullptr && HeldBack()) {
        manager->m_DrawOrder.Invalidate();
        return nullptr;
    }
    return manager;
}

void MapObjectsManager::Sort() {
    MapObjectsManager* manager = SortableNow();
    if (manager == nullptr) {
        return;
    }
    const std::vector<MapObjectBehaviour*> list =
        manager->CollectSorted(&manager->m_SortMembers, &manager->m_SortExtras);
    manager->m_SortedMembersVersion = manager->m_SortMembersVersion;
    manager->m_SortedFreedCount = MapObjectBehaviour::FreedCount();
    DrawOrder& order = manager->m_DrawOrder;
    order.Build(list);
    for (int q = 0; q < order.size(); ++q) {
        order.item(order.order()[static_cast<std::size_t>(q)]).object->sortingOrder(order.start(q));
    }
    // Joined fences hide a piece by who is drawn above whom.
    CheckFences();
}

void MapObjectsManager::Sort(MapObjectBehaviour& moved) {
    MapObjectsManager* manager = SortableNow();
    if (manager == nullptr) {
        return;
    }
    DrawOrder& order = manager->m_DrawOrder;
    const int id = order.valid() && manager->SameSortMembers() ? order.Find(&moved) : -1;
    if (id < 0) {
        Sort();
        return;
    }
    const DrawOrder::Item old = order.item(id);
    int from = 0;
    int to = -1;
    // A fence reads the tiles next to its ends and who is drawn above it on
    // its top tile: the fences within a tile of the moved object's footprints
    // and of any object whose run moved are all that can change.
    std::vector<std::pair<Vector2Int, Vector2Int>> changed;
    if (order.Move(&moved, from, to)) {
        // Only the order against the moved object changed.
        for (int q = from; q <= to; ++q) {
            order.item(order.order()[static_cast<std::size_t>(q)]).object->sortingOrder(order.start(q));
        }
    } else {
        // The same objects, ordered anew; only the runs that moved are spread again.
        std::vector<int> before(static_cast<std::size_t>(order.size()));
        std::vector<MapObjectBehaviour*> list(static_cast<std::size_t>(order.size()));
        for (int q = 0; q < order.size(); ++q) {
            const int at = order.order()[static_cast<std::size_t>(q)];
            before[static_cast<std::size_t>(at)] = order.start(q);
            list[static_cast<std::size_t>(at)] = order.item(at).object;
        }
        order.Build(list);
        for (int q = 0; q < order.size(); ++q) {
            const int at = order.order()[static_cast<std::size_t>(q)];
            // The moved one is spread again even in place: its run may have another length now.
            if (order.start(q) != before[static_cast<std::size_t>(at)] || at == id) {
                const DrawOrder::Item& shifted = order.item(at);
                shifted.object->sortingOrder(order.start(q));
                changed.emplace_back(shifted.bottom, shifted.top);
            }
        }
    }
    const DrawOrder::Item& now = order.item(id);
    changed.emplace_back(old.bottom, old.top);
    changed.emplace_back(now.bottom, now.top);
    manager->CheckFencesNear(changed);
    if (FenceBehaviour* fence = ComponentOf<FenceBehaviour>(&moved);
        fence != nullptr && std::string_view(NameIdOf(&moved)).starts_with("fence")) {
        fence->Check();
    }
}
