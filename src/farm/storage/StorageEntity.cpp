/*
 * Keeps a storage's items as a list of name and count pairs, with `count` as a running sum beside
 * it, and answers how much is held, whether more fits and what there is most of. SetItems rebuilds
 * the sum from the list, while AddItem and RemoveItem adjust it by the change and hand negative
 * amounts to each other. All three drop the sorted flag, so the name list is rebuilt only when it
 * is next asked for.
 */
#include "src/farm/storage/StorageEntity.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "src/core/ServerCount.h"
#include "src/features/quests/PerkManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/StorageBehaviour.h"

StorageEntity::State StorageEntity::state;

StorageEntity::StorageEntity(Items items, std::optional<std::string> id) : storageId(std::move(id)) {
    SetItems(std::move(items));
}

void StorageEntity::SetItems(Items items) {
    m_items = std::move(items);
    count = 0;
    m_IsSorted = false;
    for (const auto& [name, value] : m_items) {
        count = ServerCount::Add(count, std::max(0, value), "of the storage");
    }
}

StorageEntity::Items::iterator StorageEntity::Find(std::string_view name_id) {
    return std::find_if(m_items.begin(), m_items.end(), [&](const auto& entry) { return entry.first == name_id; });
}

int StorageEntity::ItemCount(std::string_view name_id) const {
    for (const auto& [name, value] : m_items) {
        if (name == name_id) {
            return value;
        }
    }
    return 0;
}

bool StorageEntity::HasPlaces(int more) const {
    const float multiplier = PerkManager::GetStorageMultiplier(storageId ? std::string_view(*storageId) : "");
    // Compared as doubles, so count + more cannot overflow an int. With capacity 100, multiplier
    // 1.5 and count 140, 10 more fit (150 >= 150) and 11 do not.
    return static_cast<double>(capacity) * multiplier >= static_cast<double>(count) + static_cast<double>(more);
}

int StorageEntity::StartWithCount(std::string_view prefix) const {
    int sum = 0;
    for (const auto& [name, value] : m_items) {
        // A name shorter than the prefix yields a shorter piece and does not match; an empty
        // prefix matches every item.
        if (std::string_view(name).substr(0, prefix.size()) == prefix) {
            sum = ServerCount::Add(sum, std::max(0, value), prefix);
        }
    }
    return sum;
}

namespace {

// -n without overflow: the most negative int reads as the largest count.
int Opposite(int n) { return n == std::numeric_limits<int>::min() ? ServerCount::kMax : -n; }

}  // namespace

void StorageEntity::AddItem(const std::string& name_id, int n) {
    if (n < 0) {
        RemoveItem(name_id, Opposite(n));
        return;
    }
    if (auto it = Find(name_id); it != m_items.end()) {
        it->second = ServerCount::Add(it->second, n, name_id);
    } else {
        // A new name added with 0 still gets an entry, which sortedNameIds leaves out.
        m_items.emplace_back(name_id, n);
    }
    count = ServerCount::Add(count, n, "of the storage");
    m_IsSorted = false;
}

void StorageEntity::RemoveItem(const std::string& name_id, int n) {
    if (n < 0) {
        AddItem(name_id, Opposite(n));
        return;
    }
    m_IsSorted = false;
    auto it = Find(name_id);
    const int held = it == m_items.end() ? 0 : it->second;
    // In 64 bits, since a negative holding minus a large n could leave int's range. Holding 5,
    // taking 3 leaves 2 and lowers the fill by 3; taking 8 gives -3, so the entry goes and the
    // fill drops by 5.
    const std::int64_t rest = std::int64_t{held} - n;
    // n is not negative here, so a rest of 1 or more means something was held and `it` points at a
    // real entry.
    if (rest >= 1) {
        it->second = static_cast<int>(rest);
        count = ServerCount::Add(count, -std::int64_t{n}, "of the storage");
        return;
    }
    if (it != m_items.end()) {
        m_items.erase(it);
        // A holding below 0 never counted towards the fill.
        count = ServerCount::Add(count, -std::int64_t{std::max(0, held)}, "of the storage");
    }
}

// Assigns into the existing object, so the userCapacityDictionary reference, bound to a member of
// `state`, stays valid.
void StorageEntity::ResetStaticParams() { state = State{}; }

engine::Ref<StorageBehaviour> StorageEntity::storageBehaviour() const {
    // A building set explicitly wins over the map lookup; without one, only the silo and barn ids
    // lead to a map object.
    if (m_StorageBehaviour) {
        return m_StorageBehaviour;
    }
    std::uint64_t map_id = 0;
    if (storageId == "storage_silo") {
        map_id = 201;
    } else if (storageId == "storage_barn") {
        map_id = 202;
    } else {
        return nullptr;
    }
    return MapObjectsManager::GetMapObject<StorageBehaviour>(map_id);
}

int StorageEntity::Compare(const std::string& a, const std::string& b) const {
    const int ca = ItemCount(a);
    const int cb = ItemCount(b);
    return ca > cb ? -1 : (ca < cb ? 1 : 0);
}

const std::vector<std::string>& StorageEntity::sortedNameIds() {
    // The returned reference is to the cached vector, which a later call may rebuild in place;
    // copy it to keep the names across changes.
    if (m_IsSorted) {
        return m_SortedNameIds;
    }
    m_SortedNameIds.clear();
    for (const auto& [name, value] : m_items) {
        if (value >= 1) {
            m_SortedNameIds.push_back(name);
        }
    }
    // Stable, so equal counts keep their insertion order: wood 3, stone 7, clay 3 gives stone,
    // wood, clay.
    std::stable_sort(m_SortedNameIds.begin(), m_SortedNameIds.end(),
                     [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    m_IsSorted = true;
    return m_SortedNameIds;
}
