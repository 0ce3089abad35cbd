// The map's draw order, back to front: a linear extension of "stands in front
// of" over the objects' footprints, with the depth key deciding wherever the
// footprints leave the order free. A moved object is re-placed on its own when
// the index can show that the result is the one a full build gives.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

class MapObjectBehaviour;

class DrawOrder {
public:
    struct Item {
        MapObjectBehaviour* object = nullptr;
        engine::Vector2Int bottom;
        engine::Vector2Int top;
        // Smaller is drawn first: the depth key, then the collection order
        // (an earlier object is drawn over a later one it ties with).
        std::int64_t rank = 0;
        int index = 0;
        int count = 1;  // sorting orders the object occupies
    };

    // X must be drawn after B: X stands in front of B and B does not stand in
    // front of X. On overlapping footprints X is in front only when its top
    // corner is B's bottom corner.
    static bool InFront(const Item& x, const Item& b);
    static Item MakeItem(MapObjectBehaviour* object, int index);

    // The whole order of `list` (the collection order). n log n for footprints
    // whose "in front" partners lie near them.
    void Build(const std::vector<MapObjectBehaviour*>& list);
    // Re-places `object` after its footprint changed. [from, to] is the range
    // of positions whose objects changed. False when the local re-place cannot
    // be shown equal to a full build; the caller then builds anew.
    bool Move(MapObjectBehaviour* object, int& from, int& to);
    void Clear();

    bool valid() const { return m_Valid; }
    // The object's item, or -1 when it is not in the order.
    int Find(const MapObjectBehaviour* object) const {
        const auto found = m_Ids.find(object);
        return found == m_Ids.end() ? -1 : found->second;
    }
    void Invalidate() { m_Valid = false; }
    const std::vector<int>& order() const { return m_Order; }
    // The first sorting order of the object at a position: the runs of the
    // objects drawn before it, back to front from 0.
    int start(int position) const { return m_Starts[static_cast<std::size_t>(position)]; }
    const Item& item(int id) const { return m_Items[static_cast<std::size_t>(id)]; }
    int size() const { return static_cast<int>(m_Items.size()); }
    // Items whose footprints meet the box, each once.
    void Near(engine::Vector2Int low, engine::Vector2Int high, std::vector<int>& out) const;

private:
    static constexpr int kBlock = 64;
    static constexpr int kCell = 8;
    static constexpr int kScanCap = 4096;

    std::int64_t RankAt(int position) const {
        return m_Items[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(position)])].rank;
    }
    void RebuildBlocks(int fromBlock, int toBlock);
    void AddToCells(int id);
    void RemoveFromCells(int id);
    static std::int64_t CellKey(int cx, int cy);
    // The first position at or after `start` (skipping `ghost`) whose rank is
    // above `rank`; size() when none.
    int FirstWorse(int start, std::int64_t rank, int ghost) const;
    std::int64_t PrefixMax(int end) const;  // over positions [0, end)
    bool RemovalKeepsOrder(int moved, const Item& old, int p) const;

    std::vector<Item> m_Items;
    std::vector<int> m_Order;     // position -> item
    std::vector<int> m_Position;  // item -> position
    std::vector<int> m_Starts;    // position -> first sorting order
    std::vector<std::int64_t> m_BlockMin, m_BlockMax;
    std::unordered_map<const MapObjectBehaviour*, int> m_Ids;
    std::unordered_map<std::int64_t, std::vector<int>> m_Cells;
    mutable std::vector<std::uint32_t> m_Seen;
    mutable std::uint32_t m_Stamp = 0;
    // The largest difference between a footprint's sides: how far apart two
    // objects can stand when the depth key alone would order them wrongly.
    int m_Margin = 0;
    bool m_Valid = false;
    // A cycle of overlapping objects was cut: the local re-place's proof does
    // not hold, every move builds anew.
    bool m_Cut = false;
};
