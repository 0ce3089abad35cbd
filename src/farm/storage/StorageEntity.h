#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

class StorageBehaviour;

// One storage: its items in insertion order, its fill and its capacity. The
// silo and barn take their capacity from their buildings; until one does, a
// storage is unlimited.
class StorageEntity {
public:
    // Forgets the own farm's remembered capacities.
    static void ResetStaticParams();

    using Items = std::vector<std::pair<std::string, int>>;

    explicit StorageEntity(Items items = {}, std::optional<std::string> storageId = std::nullopt);

    const Items& items() const { return m_items; }
    void SetItems(Items items);

    int ItemCount(std::string_view name_id) const;
    bool HasItem(std::string_view name_id) const { return ItemCount(name_id) > 0; }
    // Room for `count` more: capacity x the storage perk multiplier >= fill + count.
    bool HasPlaces(int count) const;
    // Sum of the positive counts of every item whose id begins with `prefix`.
    int StartWithCount(std::string_view prefix) const;

    // A negative amount goes the other way.
    void AddItem(const std::string& name_id, int count);
    // Takes what is held when less than `count` is: the entry goes and the
    // fill drops by what was there.
    void RemoveItem(const std::string& name_id, int count);

    int capacity = INT_MAX;
    int currentMapCapacity = INT_MAX;
    // The sum of the positive counts.
    int count = 0;
    std::optional<std::string> storageId;
    // The silo or barn building on the map that sets this storage's
    // capacity; none for the other storages and while it is not placed.
    engine::Ref<StorageBehaviour> storageBehaviour() const;
    // The building that last set this storage's capacity.
    void storageBehaviour(engine::Ref<StorageBehaviour> building) { m_StorageBehaviour = std::move(building); }

    // The names held at least once, largest count first; cached until a change.
    const std::vector<std::string>& sortedNameIds();
    // -1 when a's count is greater, 1 when smaller, 0 when equal.
    int Compare(const std::string& a, const std::string& b) const;

private:
    struct State {
        // The own farm's silo and barn capacities by map id, kept while
        // another farm's buildings are shown.
        std::map<std::uint64_t, int> userCapacityDictionary;
    };
    static State state;

public:
    static inline std::map<std::uint64_t, int>& userCapacityDictionary = state.userCapacityDictionary;

private:
    engine::Ref<StorageBehaviour> m_StorageBehaviour;
    bool m_IsSorted = false;
    std::vector<std::string> m_SortedNameIds;
    Items::iterator Find(std::string_view name_id);
    Items m_items;
};
