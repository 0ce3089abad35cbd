/*
 * Keeps map objects in back-to-front drawing order and gives each a run of sorting numbers. Build
 * sorts a whole list from footprints: an object comes after what it stands in front of, and rank
 * decides where footprints leave a choice. Move then shifts one object within that order, and
 * returns false when it can't show that a full build would agree. Both work on ids (indexes into
 * m_Items, fixed until the next Build) and on positions in m_Order, which change. The cell grid
 * finds neighbours by footprint, and the per-block rank limits let scans jump whole blocks, so
 * both must follow every change of order or footprint.
 */
#include "src/farm/map/DrawOrder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/TerrainManager.h"

using engine::Vector2Int;

namespace {

// Both coordinates must reach b. With (3,1) and (2,2) neither is at or beyond the other, which is
// how objects standing side by side come out as unordered.
bool AtOrBeyond(Vector2Int a, Vector2Int b) {
    return a.x >= b.x && a.y >= b.y;
}

// One side of "stands in front", as the map has always read it: x's bottom
// corner lies under b's top corner, and either x is not also behind b or the
// two meet corner to corner.
bool Ahead(const DrawOrder::Item& x, const DrawOrder::Item& b) {
    // Larger coordinates lie further back. For x from (0,0) to (1,1) and b from (2,2) to (3,3),
    // b's top reaches x's bottom while x's top doesn't reach b's bottom, so x is ahead. Had x's
    // top been (2,2), the corner case would still make it so.
    if (!AtOrBeyond(b.top, x.bottom)) {
        return false;
    }
    return !AtOrBeyond(x.top, b.bottom) || x.top == b.bottom;
}

// How far a footprint is from square: corners (0,0) and (4,1) give 3, a square gives 0. The
// largest value in a build becomes the margin that Move searches around an object.
int Elongation(const DrawOrder::Item& item) {
    return std::abs((item.top.x - item.bottom.x) - (item.top.y - item.bottom.y));
}

}  // namespace

// Two footprints can each be ahead of the other, as when both are the same single cell. Asking for
// one side only leaves such pairs unordered, for rank to settle, rather than making each wait for
// the other.
bool DrawOrder::InFront(const Item& x, const Item& b) {
    return Ahead(x, b) && !Ahead(b, x);
}

DrawOrder::Item DrawOrder::MakeItem(MapObjectBehaviour* object, int index) {
    Item item;
    item.object = object;
    item.index = index;
    item.bottom = object->bottomIndexes();
    item.top = TerrainManager::GetBasementTopIndexes(item.bottom, object->size());
    item.count = object->maxSortingOrderCount;
    // The back of the map (larger sums) first; on a tie the later object
    // first, so the earlier one is drawn over it.
    const std::int64_t depth =
        static_cast<std::int64_t>(item.bottom.x) + item.top.x + item.bottom.y + item.top.y;
    // The index part stays between 0 and INT_MAX, less than one step of 2^32, so it can't outweigh
    // a depth difference of 1. At equal depth, index 5 gets a smaller rank than index 3 and is
    // drawn first.
    item.rank = -depth * (std::int64_t{1} << 32) + (INT_MAX - static_cast<std::int64_t>(index));
    return item;
}

void DrawOrder::Clear() {
    m_Items.clear();
    m_Order.clear();
    m_Position.clear();
    m_Starts.clear();
    m_BlockMin.clear();
    m_BlockMax.clear();
    m_Ids.clear();
    m_Cells.clear();
    m_Seen.clear();
    m_Margin = 0;
    // Until Build finishes and sets this again, Move refuses to work.
    m_Valid = false;
    m_Cut = false;
}

std::int64_t DrawOrder::CellKey(int cx, int cy) {
    // The cast to unsigned keeps a negative cy within the low 32 bits. Sign-extended, it would
    // flip the bits that hold cx.
    return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

namespace {
int CellOf(int v, int cell) {
    // Rounds down for negatives too, where plain division would round towards zero and make cell 0
    // twice as wide. With cells of 8, -1 and -8 fall in cell -1, and -9 in cell -2.
    return v >= 0 ? v / cell : -((-v + cell - 1) / cell);
}
}  // namespace

// Lists the id in every cell its footprint touches, both corners included, so a large object
// appears in several cells.
void DrawOrder::AddToCells(int id) {
    const Item& item = m_Items[static_cast<std::size_t>(id)];
    for (int cx = CellOf(item.bottom.x, kCell); cx <= CellOf(item.top.x, kCell); ++cx) {
        for (int cy = CellOf(item.bottom.y, kCell); cy <= CellOf(item.top.y, kCell); ++cy) {
            m_Cells[CellKey(cx, cy)].push_back(id);
        }
    }
}

// Works out the cells from the footprint stored in m_Items, so it has to run before that footprint
// is overwritten; otherwise the id stays behind in its old cells.
void DrawOrder::RemoveFromCells(int id) {
    const Item& item = m_Items[static_cast<std::size_t>(id)];
    for (int cx = CellOf(item.bottom.x, kCell); cx <= CellOf(item.top.x, kCell); ++cx) {
        for (int cy = CellOf(item.bottom.y, kCell); cy <= CellOf(item.top.y, kCell); ++cy) {
            auto found = m_Cells.find(CellKey(cx, cy));
            if (found == m_Cells.end()) {
                continue;
            }
            std::vector<int>& ids = found->second;
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            if (ids.empty()) {
                m_Cells.erase(found);
            }
        }
    }
}

void DrawOrder::Near(Vector2Int low, Vector2Int high, std::vector<int>& out) const {
    out.clear();
    // A new stamp marks every object as unseen without clearing the array. When the counter wraps
    // to 0, the old marks are wiped and counting restarts at 1, since 0 means never seen.
    if (++m_Stamp == 0) {
        std::fill(m_Seen.begin(), m_Seen.end(), 0u);
        m_Stamp = 1;
    }
    for (int cx = CellOf(low.x, kCell); cx <= CellOf(high.x, kCell); ++cx) {
        for (int cy = CellOf(low.y, kCell); cy <= CellOf(high.y, kCell); ++cy) {
            const auto found = m_Cells.find(CellKey(cx, cy));
            if (found == m_Cells.end()) {
                continue;
            }
            for (const int id : found->second) {
                const Item& item = m_Items[static_cast<std::size_t>(id)];
                // Cells are coarser than footprints, so the rectangle itself is tested here, edges
                // included. The stamp keeps an object listed in several cells from being returned
                // twice.
                if (m_Seen[static_cast<std::size_t>(id)] == m_Stamp || item.top.x < low.x ||
                    item.top.y < low.y || item.bottom.x > high.x || item.bottom.y > high.y) {
                    continue;
                }
                m_Seen[static_cast<std::size_t>(id)] = m_Stamp;
                out.push_back(id);
            }
        }
    }
}

void DrawOrder::RebuildBlocks(int fromBlock, int toBlock) {
    const int n = size();
    // The last block may be partly filled, hence the limit at n. An empty order has no blocks and
    // the loop doesn't run.
    for (int b = fromBlock; b <= toBlock && b * kBlock < n; ++b) {
        std::int64_t low = LLONG_MAX;
        std::int64_t high = LLONG_MIN;
        for (int q = b * kBlock; q < std::min(n, (b + 1) * kBlock); ++q) {
            low = std::min(low, RankAt(q));
            high = std::max(high, RankAt(q));
        }
        m_BlockMin[static_cast<std::size_t>(b)] = low;
        m_BlockMax[static_cast<std::size_t>(b)] = high;
    }
}

void DrawOrder::Build(const std::vector<MapObjectBehaviour*>& list) {
    Clear();
    const int n = static_cast<int>(list.size());
    m_Items.reserve(list.size());
    for (int i = 0; i < n; ++i) {
        m_Items.push_back(MakeItem(list[static_cast<std::size_t>(i)], i));
        m_Ids[list[static_cast<std::size_t>(i)]] = i;
        // Move relies on this being the largest elongation of the whole list, and turns down an
        // object that has become more elongated since.
        m_Margin = std::max(m_Margin, Elongation(m_Items.back()));
    }
    m_Seen.assign(m_Items.size(), 0u);
    for (int i = 0; i < n; ++i) {
        AddToCells(i);
    }

    // Who still has to be drawn, by top corner: a tree over the objects in
    // the order of their top x keeps the largest top y of those not drawn, so
    // "is anything this object must cover still waiting" is one descent.
    std::vector<int> byTopX(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        byTopX[static_cast<std::size_t>(i)] = i;
    }
    std::sort(byTopX.begin(), byTopX.end(), [&](int a, int b) {
        return m_Items[static_cast<std::size_t>(a)].top.x < m_Items[static_cast<std::size_t>(b)].top.x;
    });
    std::vector<int> leafOf(static_cast<std::size_t>(n));
    std::vector<int> topXs(static_cast<std::size_t>(n));
    int width = 1;
    // A power-of-two width puts the children of a node at 2 * node and 2 * node + 1. Leaves past n
    // keep INT_MIN, so searches pass over them.
    while (width < std::max(n, 1)) {
        width *= 2;
    }
    std::vector<int> tree(static_cast<std::size_t>(2 * width), INT_MIN);
    for (int k = 0; k < n; ++k) {
        const int id = byTopX[static_cast<std::size_t>(k)];
        leafOf[static_cast<std::size_t>(id)] = k;
        topXs[static_cast<std::size_t>(k)] = m_Items[static_cast<std::size_t>(id)].top.x;
        tree[static_cast<std::size_t>(width + k)] = m_Items[static_cast<std::size_t>(id)].top.y;
    }
    for (int node = width - 1; node >= 1; --node) {
        tree[static_cast<std::size_t>(node)] =
            std::max(tree[static_cast<std::size_t>(2 * node)], tree[static_cast<std::size_t>(2 * node + 1)]);
    }
    // Lowers the object's leaf to INT_MIN and recomputes the maxima up to the root, so later
    // searches no longer find it.
    auto drawn = [&](int id) {
        int node = width + leafOf[static_cast<std::size_t>(id)];
        tree[static_cast<std::size_t>(node)] = INT_MIN;
        for (node /= 2; node >= 1; node /= 2) {
            tree[static_cast<std::size_t>(node)] = std::max(tree[static_cast<std::size_t>(2 * node)],
                                                            tree[static_cast<std::size_t>(2 * node + 1)]);
        }
    };
    // An object not drawn yet that `id` stands in front of, or -1.
    std::function<int(int, int, int, int, int)> search = [&](int node, int lo, int hi, int from,
                                                             int id) -> int {
        const Item& y = m_Items[static_cast<std::size_t>(id)];
        // An object can only be behind y if its top reaches y's bottom on both axes. Leaves before
        // `from` fail on x, and a subtree whose largest top y is too small fails on y, so neither
        // is searched. The leaf then gets the exact test.
        if (hi <= from || tree[static_cast<std::size_t>(node)] < y.bottom.y) {
            return -1;
        }
        if (hi - lo == 1) {
            const int other = byTopX[static_cast<std::size_t>(lo)];
            return other != id && InFront(y, m_Items[static_cast<std::size_t>(other)]) ? other : -1;
        }
        const int mid = (lo + hi) / 2;
        const int left = search(2 * node, lo, mid, from, id);
        return left >= 0 ? left : search(2 * node + 1, mid, hi, from, id);
    };
    auto blocker = [&](int id) {
        const int from = static_cast<int>(
            std::lower_bound(topXs.begin(), topXs.end(), m_Items[static_cast<std::size_t>(id)].bottom.x) -
            topXs.begin());
        return search(1, 0, width, from, id);
    };

    // Kahn's order taking, each time, the smallest rank among the objects
    // whose back is all drawn: the depth key wherever the footprints allow it.
    using Entry = std::pair<std::int64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> ready;
    std::vector<std::vector<int>> waiting(static_cast<std::size_t>(n));
    std::vector<char> done(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        // Everything starts as ready. Whether something still has to be drawn first is only looked
        // up when an object reaches the head of the queue.
        ready.emplace(m_Items[static_cast<std::size_t>(i)].rank, i);
    }
    m_Order.reserve(static_cast<std::size_t>(n));
    auto emit = [&](int id) {
        done[static_cast<std::size_t>(id)] = 1;
        m_Order.push_back(id);
        drawn(id);
        // Those waiting go back into the queue, not straight into the order, because another
        // object may still hold them back. One that was drawn early to break a ring is skipped.
        for (const int w : waiting[static_cast<std::size_t>(id)]) {
            if (!done[static_cast<std::size_t>(w)]) {
                ready.emplace(m_Items[static_cast<std::size_t>(w)].rank, w);
            }
        }
        waiting[static_cast<std::size_t>(id)].clear();
    };
    while (static_cast<int>(m_Order.size()) < n) {
        if (ready.empty()) {
            // Overlapping objects that each must cover another in a ring:
            // the smallest rank goes first.
            int pick = -1;
            for (int i = 0; i < n; ++i) {
                if (!done[static_cast<std::size_t>(i)] &&
                    (pick < 0 || m_Items[static_cast<std::size_t>(i)].rank <
                                     m_Items[static_cast<std::size_t>(pick)].rank)) {
                    pick = i;
                }
            }
            // The order now breaks at least one footprint rule, so the reasoning in Move no longer
            // holds and it refuses until the next Build.
            m_Cut = true;
            emit(pick);
            continue;
        }
        const int id = ready.top().second;
        ready.pop();
        if (done[static_cast<std::size_t>(id)]) {
            continue;
        }
        const int behind = blocker(id);
        if (behind >= 0) {
            // An object waits on one blocker at a time. Once that is drawn it is queued and tested
            // again, which may turn up the next blocker.
            waiting[static_cast<std::size_t>(behind)].push_back(id);
            continue;
        }
        emit(id);
    }

    m_Position.assign(static_cast<std::size_t>(n), 0);
    m_Starts.assign(static_cast<std::size_t>(n), 0);
    int next = 0;
    for (int q = 0; q < n; ++q) {
        const int id = m_Order[static_cast<std::size_t>(q)];
        m_Position[static_cast<std::size_t>(id)] = q;
        // The sorting number where this position begins: counts of 3, 1 and 2 give starts 0, 3 and
        // 4.
        m_Starts[static_cast<std::size_t>(q)] = next;
        next += m_Items[static_cast<std::size_t>(id)].count;
    }
    const int blocks = (n + kBlock - 1) / kBlock;
    m_BlockMin.assign(static_cast<std::size_t>(blocks), LLONG_MAX);
    m_BlockMax.assign(static_cast<std::size_t>(blocks), LLONG_MIN);
    RebuildBlocks(0, blocks - 1);
    m_Valid = true;
}

// First position from `start` whose rank is larger than `rank`, or n if there is none. `ghost` is
// the moved object's own place, which must not count as an obstacle to itself.
int DrawOrder::FirstWorse(int start, std::int64_t rank, int ghost) const {
    const int n = size();
    int q = std::max(start, 0);
    while (q < n) {
        const int block = q / kBlock;
        // A block can only be jumped from its first position, because its maximum covers the whole
        // block.
        if (q % kBlock == 0 && m_BlockMax[static_cast<std::size_t>(block)] <= rank) {
            q += kBlock;
            continue;
        }
        if (q != ghost && RankAt(q) > rank) {
            return q;
        }
        ++q;
    }
    return n;
}

std::int64_t DrawOrder::PrefixMax(int end) const {
    std::int64_t high = LLONG_MIN;
    int q = 0;
    for (; q + kBlock <= end; q += kBlock) {
        high = std::max(high, m_BlockMax[static_cast<std::size_t>(q / kBlock)]);
    }
    for (; q < end; ++q) {
        high = std::max(high, RankAt(q));
    }
    return high;
}

// Taking the moved object out leaves the rest in the order a full build of
// the rest gives, unless an object it held back (it was that object's last
// back neighbour) now comes free before something it outranks.
bool DrawOrder::RemovalKeepsOrder(int moved, const Item& old, int p) const {
    const int n = size();
    // Only an object with a rank below this could slip ahead of something before p. With p at 0
    // this is LLONG_MIN and nothing qualifies, so removal is accepted.
    const std::int64_t threshold = PrefixMax(p);
    std::vector<std::int64_t> prefixOfBlock;  // max rank before each block, made on first need
    int budget = kScanCap;
    for (int j = p + 1; j < n; ++j) {
        if (j % kBlock == 0 && m_BlockMin[static_cast<std::size_t>(j / kBlock)] >= threshold) {
            j += kBlock - 1;
            continue;
        }
        const int y = m_Order[static_cast<std::size_t>(j)];
        const Item& front = m_Items[static_cast<std::size_t>(y)];
        if (front.rank >= threshold || y == moved || !InFront(front, old)) {
            continue;
        }
        bool stillHeld = false;
        // If it also stands in front of something between p and itself, that still holds it back
        // and the removal doesn't free it.
        for (int t = p + 1; t < j; ++t) {
            // Both inner scans draw on this one budget. Running out counts as not proven, so Move
            // gives up rather than scanning a crowded map at length.
            if (--budget < 0) {
                return false;
            }
            if (InFront(front, m_Items[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(t)])])) {
                stillHeld = true;
                break;
            }
        }
        if (stillHeld) {
            continue;
        }
        if (prefixOfBlock.empty()) {
            prefixOfBlock.assign(m_BlockMax.size() + 1, LLONG_MIN);
            for (std::size_t b = 0; b < m_BlockMax.size(); ++b) {
                prefixOfBlock[b + 1] = std::max(prefixOfBlock[b], m_BlockMax[b]);
            }
        }
        // Walks back from the gap as the freed object would. Meeting something it must follow
        // first means it stays put; meeting a larger rank first means a full build would draw it
        // earlier, so the order changes.
        for (int t = p - 1; t >= 0; --t) {
            if ((t + 1) % kBlock == 0 &&
                prefixOfBlock[static_cast<std::size_t>((t + 1) / kBlock)] < front.rank) {
                break;  // everything further back outranks it
            }
            if (--budget < 0) {
                return false;
            }
            const Item& back = m_Items[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(t)])];
            if (InFront(front, back)) {
                break;
            }
            if (back.rank > front.rank) {
                return false;
            }
        }
    }
    return true;
}

// On success, `from` and `to` bound the positions whose object or start may have changed. Each
// refusal comes before the order, footprints or starts are touched, so after false they still
// describe the state before the call.
bool DrawOrder::Move(MapObjectBehaviour* object, int& from, int& to) {
    if (!m_Valid || m_Cut) {
        return false;
    }
    const auto found = m_Ids.find(object);
    if (found == m_Ids.end()) {
        return false;
    }
    const int id = found->second;
    const Item old = m_Items[static_cast<std::size_t>(id)];
    const Item now = MakeItem(object, old.index);
    // A different count would shift the starts of everything behind it, and a larger elongation
    // would make the margin too small for the neighbour search.
    if (now.count != old.count || Elongation(now) > m_Margin) {
        return false;
    }
    const int p = m_Position[static_cast<std::size_t>(id)];
    if (now.bottom == old.bottom && now.top == old.top) {
        from = to = p;
        return true;
    }
    if (!RemovalKeepsOrder(id, old, p)) {
        return false;
    }

    // Where a full build of the rest plus the moved object puts it: after
    // everything it stands in front of, before the first object it outranks.
    const std::int64_t r = now.rank;
    const int n = size();
    // The place rank alone would give. The steps below can only push it later, past objects it has
    // to cover.
    const int t1 = FirstWorse(0, r, p);
    int lb = t1;
    for (int q = t1; q < n; ++q) {
        // This scan looks only for smaller ranks, so a block whose minimum is already r or more is
        // skipped. Larger ranks that it must cover are picked up from the neighbours below.
        if (q % kBlock == 0 && m_BlockMin[static_cast<std::size_t>(q / kBlock)] >= r) {
            q += kBlock - 1;
            continue;
        }
        if (q != p && RankAt(q) < r &&
            InFront(now, m_Items[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(q)])])) {
            lb = std::max(lb, q + 1);
        }
    }
    // Neighbours the depth key alone would order wrongly against it stand
    // within the margin; their footprints are checked against the objects
    // themselves, so a footprint changed behind the index's back is caught.
    std::vector<int> near;
    Near(Vector2Int{now.bottom.x - m_Margin, now.bottom.y - m_Margin},
         Vector2Int{now.top.x + m_Margin, now.top.y + m_Margin}, near);
    for (const int x : near) {
        const Item& other = m_Items[static_cast<std::size_t>(x)];
        if (x == id) {
            continue;
        }
        if (other.object->bottomIndexes() != other.bottom ||
            TerrainManager::GetBasementTopIndexes(other.bottom, other.object->size()) != other.top) {
            return false;
        }
        const int q = m_Position[static_cast<std::size_t>(x)];
        if (q >= t1 && InFront(now, other)) {
            lb = std::max(lb, q + 1);
        }
    }
    // After the last object it must cover, rank decides again: it goes in before the next one with
    // a larger rank.
    const int t0 = lb == t1 ? t1 : FirstWorse(lb, r, p);
    // Nothing it must be drawn under may come before it.
    for (const int x : near) {
        const int q = m_Position[static_cast<std::size_t>(x)];
        if (x != id && q < t0 && InFront(m_Items[static_cast<std::size_t>(x)], now)) {
            return false;
        }
    }
    if (t0 - t1 > kScanCap) {
        return false;
    }
    for (int q = t1; q < t0; ++q) {
        const Item& other = m_Items[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(q)])];
        if (q != p && other.rank > r && InFront(other, now)) {
            return false;
        }
    }

    // t0 was counted with the object still in its old place. Moving from p = 2 to t0 = 5 therefore
    // lands at 4, after the objects from 3 and 4 have each moved down one.
    const int target = t0 > p ? t0 - 1 : t0;
    const auto begin = m_Order.begin();
    if (target < p) {
        std::rotate(begin + target, begin + p, begin + p + 1);
    } else if (target > p) {
        std::rotate(begin + p, begin + p + 1, begin + target + 1);
    }
    from = std::min(p, target);
    to = std::max(p, target);
    // The cells are left using the old footprint and joined using the new one, so the item has to
    // be replaced between the two calls.
    RemoveFromCells(id);
    m_Items[static_cast<std::size_t>(id)] = now;
    AddToCells(id);
    // The start at `from` is still right, as nothing before it moved. The same counts are only
    // reordered within the range, so the starts after `to` hold as well.
    int next = m_Starts[static_cast<std::size_t>(from)];
    for (int q = from; q <= to; ++q) {
        const int at = m_Order[static_cast<std::size_t>(q)];
        m_Position[static_cast<std::size_t>(at)] = q;
        m_Starts[static_cast<std::size_t>(q)] = next;
        next += m_Items[static_cast<std::size_t>(at)].count;
    }
    // Needed even when the position stays the same, because the object's rank may have changed
    // with its footprint.
    RebuildBlocks(from / kBlock, to / kBlock);
    return true;
}
