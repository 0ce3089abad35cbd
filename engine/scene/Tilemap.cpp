/*
 * Stores tiles sparsely by cell, converts between cells and world positions with the help of a
 * parent Grid, and picks out the cells a view shows. Edits end in Changed(), which raises a count
 * and tells the TilemapRenderer on the same object, if there is one. The box around the painted
 * cells is kept beside the map: painting widens it at once, while removal and flood fill mark it
 * stale for cellBounds() to rebuild. CollectInView relies on that box to limit its search.
 */
#include "engine/scene/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/scene/TilemapRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// GetTile returns a reference, so an empty cell needs a null pointer that outlives the call.
const std::shared_ptr<Tile> kNoTile;

}  // namespace

void Tilemap::Awake() {
    Changed();
}

const Grid* Tilemap::grid() const {
    // The flag is kept apart from the pointer so that a failed search is remembered too and not
    // repeated on each conversion.
    if (!gridFound_) {
        grid_ = gameObject().GetComponentInParent<Grid>();
        gridFound_ = true;
    }
    return grid_.Get();
}

// Without a grid the map falls back to isometric cells 2 wide and 1 high, placed from its own
// object.
Grid::CellLayout Tilemap::Layout() const {
    const Grid* g = grid();
    return g != nullptr ? g->cellLayout() : Grid::CellLayout::Isometric;
}

Vector3 Tilemap::CellSize() const {
    const Grid* g = grid();
    return g != nullptr ? g->cellSize() : Vector3{2.0f, 1.0f, 1.0f};
}

// Under a grid the cells are placed from the grid's position; the map's own offset does not count.
Vector3 Tilemap::Origin() const {
    const Grid* g = grid();
    const Transform* t = Transform::Of(g != nullptr ? g->gameObject() : gameObject());
    return t != nullptr ? t->position() : Vector3{};
}

const std::shared_ptr<Tile>& Tilemap::GetTile(Vector3Int cell) const {
    const auto it = cells_.find(cell);
    return it != cells_.end() ? it->second : kNoTile;
}

// A null tile empties the cell. Removing one may shrink the box, which takes a scan to find out,
// so the box is only marked stale; clearing an already empty cell is no change.
void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<Tile> tile) {
    if (tile == nullptr) {
        if (cells_.erase(cell) > 0) {
            boundsStale_ = true;
            Changed();
        }
        return;
    }
    cells_[cell] = std::move(tile);
    if (!boundsStale_) {
        // A minimum above the maximum marks the empty box, so the first cell replaces it instead
        // of being joined with it.
        if (bounds_.min.x > bounds_.max.x) {
            bounds_ = BoundsInt{cell, cell};
        } else {
            bounds_.min = Vector3Int{std::min(bounds_.min.x, cell.x), std::min(bounds_.min.y, cell.y),
                                     std::min(bounds_.min.z, cell.z)};
            bounds_.max = Vector3Int{std::max(bounds_.max.x, cell.x), std::max(bounds_.max.y, cell.y),
                                     std::max(bounds_.max.z, cell.z)};
        }
    }
    Changed();
}

// Pairs the lists up to the shorter one; extra entries are ignored. Null tiles clear their cells,
// as in SetTile.
void Tilemap::SetTiles(const std::vector<Vector3Int>& cells, const std::vector<std::shared_ptr<Tile>>& tiles) {
    const std::size_t n = std::min(cells.size(), tiles.size());
    cells_.reserve(cells_.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        SetTile(cells[i], tiles[i]);
    }
}

void Tilemap::ClearAllTiles() {
    cells_.clear();
    bounds_ = BoundsInt{{0, 0, 0}, {-1, -1, -1}};
    boundsStale_ = false;
    Changed();
}

void Tilemap::RefreshTile(Vector3Int cell) {
    if (HasTile(cell)) {
        Changed();
    }
}

void Tilemap::RefreshAllTiles() {
    Changed();
}

// Paints empty cells reachable from start through shared sides, staying on its z, and returns how
// many. Cells that already hold a tile act as walls: a 3 by 3 limit with only its centre painted,
// started from a corner, gives 8. A null tile, or a start that is outside or occupied, paints
// nothing. The limit is what keeps the fill finite on open ground.
int Tilemap::FloodFill(Vector3Int start, std::shared_ptr<Tile> tile, BoundsInt limit,
                       const std::function<bool(Vector3Int)>& inside) {
    const auto within = [&](const Vector3Int& c) { return limit.Contains(c) && (!inside || inside(c)); };
    if (tile == nullptr || !within(start) || HasTile(start)) {
        return 0;
    }
    int painted = 0;
    std::vector<Vector3Int> open{start};
    cells_[start] = tile;
    ++painted;
    while (!open.empty()) {
        const Vector3Int c = open.back();
        open.pop_back();
        for (const Vector3Int step : {Vector3Int{1, 0, 0}, Vector3Int{-1, 0, 0}, Vector3Int{0, 1, 0}, Vector3Int{0, -1, 0}}) {
            const Vector3Int next = c + step;
            if (!within(next)) {
                continue;
            }
            // Painting on the way keeps every cell on the open list once.
            if (cells_.try_emplace(next, tile).second) {
                ++painted;
                open.push_back(next);
            }
        }
    }
    // The cells were written past SetTile, so the box is marked stale here and the whole fill is
    // announced as one change.
    boundsStale_ = true;
    Changed();
    return painted;
}

// Gives a corner of the cell, not its centre: the bottom tip of an isometric diamond, otherwise
// the lower left. With 2 by 1 cells and a centre at (4, 3), that is (4, 2.5) or (3, 2.5).
Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    const Vector3 size = CellSize();
    const Vector3 c = Grid::CellCenter(Layout(), size, Origin(), cell);
    if (Layout() == Grid::CellLayout::Isometric) {
        return Vector3{c.x, c.y - size.y * 0.5f, c.z};
    }
    return Vector3{c.x - size.x * 0.5f, c.y - size.y * 0.5f, c.z};
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    return Grid::CellCenter(Layout(), CellSize(), Origin(), cell);
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    return Grid::CellOf(Layout(), CellSize(), Origin(), world);
}

BoundsInt Tilemap::cellBounds() const {
    if (boundsStale_) {
        boundsStale_ = false;
        bounds_ = BoundsInt{{0, 0, 0}, {-1, -1, -1}};
        bool first = true;
        for (const auto& [c, tile] : cells_) {
            // The first cell seeds the box; widening from zero would pull in cell (0, 0, 0) even
            // when it is unpainted.
            if (first) {
                bounds_ = BoundsInt{c, c};
                first = false;
                continue;
            }
            bounds_.min = Vector3Int{std::min(bounds_.min.x, c.x), std::min(bounds_.min.y, c.y), std::min(bounds_.min.z, c.z)};
            bounds_.max = Vector3Int{std::max(bounds_.max.x, c.x), std::max(bounds_.max.y, c.y), std::max(bounds_.max.z, c.z)};
        }
    }
    return bounds_;
}

void Tilemap::Changed() {
    ++changes_;
    if (auto* renderer = gameObject().GetComponent<TilemapRenderer>()) {
        renderer->OnTilesChanged();
    }
}

void Tilemap::CollectInView(float x0, float y0, float x1, float y1, std::vector<DrawnCell>& out) const {
    // The output is emptied even when nothing is in view, so a reused vector keeps no old cells.
    // The tile pointers put in it are not owning and last only as long as the tiles do.
    out.clear();
    if (cells_.empty() || !(x0 <= x1) || !(y0 <= y1)) {
        return;
    }
    const Grid::CellLayout layout = Layout();
    const Vector3 size = CellSize();
    const Vector3 origin = Origin();
    const BoundsInt b = cellBounds();
    // The cells whose centres lie within half a cell of the box: the box's
    // corners in cell space, widened by one cell, clipped to the painted box.
    // A view larger than the layer walks the layer instead.
    const float u0 = (x0 - origin.x) / size.x - 1.0f;
    const float u1 = (x1 - origin.x) / size.x + 1.0f;
    const float v0 = (y0 - origin.y) / size.y - 1.0f;
    const float v1 = (y1 - origin.y) / size.y + 1.0f;
    double lo[2];
    double hi[2];
    // On the diagonal axes x grows with u and y falls with it, hence the crossed u1 and u0 for y.
    // With 2 by 1 cells at the origin and a view from (0, 0) to (4, 2), u and v run from -1 to 3,
    // so x runs from -2 to 6 and y from -4 to 4.
    if (layout == Grid::CellLayout::Isometric) {
        lo[0] = static_cast<double>(v0) + u0;  // x = v + u
        hi[0] = static_cast<double>(v1) + u1;
        lo[1] = static_cast<double>(v0) - u1;  // y = v - u
        hi[1] = static_cast<double>(v1) - u0;
    } else {
        lo[0] = u0;
        hi[0] = u1;
        lo[1] = v0;
        hi[1] = v1;
    }
    // Clamps while still a double, because converting a value outside int's range is undefined;
    // NaN takes the lower end. The map is not empty here, so the box has its ends in order, as
    // std::clamp requires.
    const auto clampTo = [](double v, int a, int b2) {
        if (!(v == v)) {
            return a;
        }
        return static_cast<int>(std::clamp(v, static_cast<double>(a), static_cast<double>(b2)));
    };
    const int cx0 = clampTo(std::floor(lo[0]), b.min.x, b.max.x);
    const int cx1 = clampTo(std::ceil(hi[0]), b.min.x, b.max.x);
    const int cy0 = clampTo(std::floor(lo[1]), b.min.y, b.max.y);
    const int cy1 = clampTo(std::ceil(hi[1]), b.min.y, b.max.y);
    // Counted in double so that a wide range cannot overflow int.
    const double span = (static_cast<double>(cx1) - cx0 + 1.0) * (static_cast<double>(cy1) - cy0 + 1.0) *
                        (static_cast<double>(b.max.z) - b.min.z + 1.0);
    const float halfW = size.x * 0.5f;
    const float halfH = size.y * 0.5f;
    // The cell ranges take in more than the view, above all for diamonds, so each cell's own world
    // box decides. Touching the edge counts as in view.
    const auto take = [&](const Vector3Int& c, const Tile* tile) {
        const Vector3 center = Grid::CellCenter(layout, size, origin, c);
        if (center.x + halfW < x0 || center.x - halfW > x1 || center.y + halfH < y0 || center.y - halfH > y1) {
            return;
        }
        out.push_back(DrawnCell{c, center, tile});
    };
    // Takes the cheaper way: a range of 10 by 10 cells over 2 levels needs 200 lookups, so with 50
    // painted cells the map itself is walked.
    if (span > static_cast<double>(cells_.size())) {
        for (const auto& [c, tile] : cells_) {
            if (c.x >= cx0 && c.x <= cx1 && c.y >= cy0 && c.y <= cy1) {
                take(c, tile.get());
            }
        }
    } else {
        for (int z = b.min.z; z <= b.max.z; ++z) {
            for (int x = cx0; x <= cx1; ++x) {
                for (int y = cy0; y <= cy1; ++y) {
                    const Vector3Int c{x, y, z};
                    const auto it = cells_.find(c);
                    if (it != cells_.end()) {
                        take(c, it->second.get());
                    }
                }
            }
        }
    }
    // Orders by z, then from the highest centre down, then left to right, so the result does not
    // depend on which way the cells were gathered.
    std::sort(out.begin(), out.end(), [](const DrawnCell& a, const DrawnCell& b2) {
        if (a.cell.z != b2.cell.z) {
            return a.cell.z < b2.cell.z;
        }
        if (a.center.y != b2.center.y) {
            return a.center.y > b2.center.y;
        }
        if (a.center.x != b2.center.x) {
            return a.center.x < b2.center.x;
        }
        return a.cell.x < b2.cell.x;
    });
}

}  // namespace engine
