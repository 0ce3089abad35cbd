/*
 * Keeps the list of map ids standing on one tile and answers questions about it. Plain membership
 * tests work on the ids alone, while the tag, name and sorting queries resolve the ids through
 * MapObjectsManager at the time of the call. Nothing resolved is cached here, so an answer can
 * change although the list has not.
 */
#include "src/farm/map/TileEntity.h"

#include <algorithm>

#include "src/farm/map/MapObjectsManager.h"

void TileEntity::AddMapId(std::uint64_t id) {
    if (!HasMapId(id)) {
        m_MapIds.push_back(id);
    }
}

void TileEntity::RemoveMapId(std::uint64_t id) {
    const auto it = std::find(m_MapIds.begin(), m_MapIds.end(), id);
    if (it != m_MapIds.end()) {
        m_MapIds.erase(it);
    }
}

bool TileEntity::HasMapId(std::uint64_t id) const {
    return std::find(m_MapIds.begin(), m_MapIds.end(), id) != m_MapIds.end();
}

// Tests each id here against the other tile's list until one matches. An empty tile shares
// nothing, not even with another empty one.
bool TileEntity::HasMapId(const TileEntity& other) const {
    return std::any_of(m_MapIds.begin(), m_MapIds.end(), [&](std::uint64_t id) { return other.HasMapId(id); });
}

bool TileEntity::HasMapId(const TileEntity& other, std::uint64_t ignoredMapId) const {
    // With ids 3 and 7 here and 7 and 9 there, ignoring 7 gives false, ignoring 3 gives true.
    return std::any_of(m_MapIds.begin(), m_MapIds.end(),
                       [&](std::uint64_t id) { return id != ignoredMapId && other.HasMapId(id); });
}

int TileEntity::GetTagsCount(std::initializer_list<std::string_view> tags) const {
    int count = 0;
    for (std::uint64_t id : m_MapIds) {
        const engine::GameObject* object = MapObjectsManager::GetPlacedMapObjectRoot(id);
        if (object && std::any_of(tags.begin(), tags.end(), [&](std::string_view tag) { return object->CompareTag(tag); })) {
            ++count;
        }
    }
    return count;
}

int TileEntity::GetNameIdCount(std::string_view name_id) const {
    int count = 0;
    for (std::uint64_t id : m_MapIds) {
        const engine::GameObject* object = MapObjectsManager::GetPlacedMapObjectRoot(id);
        if (object && object->name() == name_id) {
            ++count;
        }
    }
    return count;
}

int TileEntity::GetNameIdCount(std::string_view name_id, bool ignoreMoving) const {
    if (!ignoreMoving) {
        return GetNameIdCount(name_id);
    }
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    int count = 0;
    for (std::uint64_t id : m_MapIds) {
        const MapObjectBehaviour* object = manager != nullptr ? manager->GetMapObjectBehaviour(id) : nullptr;
        const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
        // The moving state comes from the behaviour and the name from the root, so both must
        // resolve. An object with a root but no behaviour counts in the plain overload and not
        // here.
        if (object != nullptr && root != nullptr && !object->Moving() && root->name() == name_id) {
            ++count;
        }
    }
    return count;
}

bool TileEntity::IsHighestSortingOrder(std::uint64_t map_id) const {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    const MapObjectBehaviour* own = manager != nullptr ? manager->GetMapObjectBehaviour(map_id) : nullptr;
    // An id without a behaviour counts as highest. Past this return the manager is not null, which
    // the loop relies on.
    if (own == nullptr) {
        return true;
    }
    const int order = own->sortingOrder();
    for (std::uint64_t id : m_MapIds) {
        const MapObjectBehaviour* other = id != map_id ? manager->GetMapObjectBehaviour(id) : nullptr;
        // Strictly greater, so two objects that both have order 5 are both highest.
        if (other != nullptr && other->sortingOrder() > order) {
            return false;
        }
    }
    return true;
}

engine::GameObject* TileEntity::GetMapObject(std::string_view tag) const {
    for (std::uint64_t id : m_MapIds) {
        engine::GameObject* object = MapObjectsManager::GetPlacedMapObjectRoot(id);
        if (object && object->CompareTag(tag)) {
            return object;
        }
    }
    return nullptr;
}
