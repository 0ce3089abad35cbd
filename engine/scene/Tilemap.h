#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Tile.h"
#include "engine/scene/Vector3Int.h"

namespace engine {

class TilemapRenderer;

// The cells of one layer of a grid and the tile painted in each. The grid is
// the Grid on the tile map's own object or the nearest one above it (a
// default isometric grid 2 x 1 at the tile map's position when there is
// none). A TilemapRenderer on the same object draws it.
//
// Cells are kept in a hash map: setting, reading and clearing a cell costs
// the same however large the layer grows. A flood fill walks only empty
// cells inside the box it is given, so filling the sea around an island
// stops at the box, never at memory.
class Tilemap : public Component {
public:
    // The tile in the cell, or null for an empty one.
    const std::shared_ptr<Tile>& GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return cells_.find(cell) != cells_.end(); }
    // Null empties the cell.
    void SetTile(Vector3Int cell, std::shared_ptr<Tile> tile);
    // Many cells at once, one tile each (cells and tiles of one length; the
    // shorter decides).
    void SetTiles(const std::vector<Vector3Int>& cells, const std::vector<std::shared_ptr<Tile>>& tiles);
    // Every cell emptied.
    void ClearAllTiles();

    // The cell is drawn again from its tile as it is now (its sprite given
    // since, or its tint changed).
    void RefreshTile(Vector3Int cell);
    void RefreshAllTiles();

    // Paints `tile` into the empty cells reached from `start` through empty
    // neighbours (left, right, up, down; same height level), inside `limit`
    // (both corners included). Nothing when `start` holds a tile, lies outside
    // the limit, or `tile` is null. Answers the number of cells painted.
    // A cell must also pass `inside` when one is given (a box of the world
    // that is not a box of cells, such as a rectangle over an isometric grid).
    int FloodFill(Vector3Int start, std::shared_ptr<Tile> tile, BoundsInt limit,
                  const std::function<bool(Vector3Int)>& inside = {});

    // Through the layer's grid (see Grid).
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;

    // How many cells hold a tile, and the smallest box holding them all
    // (min above max while empty).
    std::size_t cellCount() const { return cells_.size(); }
    BoundsInt cellBounds() const;
    // Counts every change of a cell and every refresh.
    std::uint64_t changes() const { return changes_; }

    // One painted cell as drawn: where its centre lies and what it holds.
    struct DrawnCell {
        Vector3Int cell;
        Vector3 center;
        const Tile* tile = nullptr;
    };
    // The painted cells whose diamonds (boxes) meet the world box [x0, x1] x
    // [y0, y1], back to front: lower height levels first, then from the top
    // of the screen down (higher y first), then from left to right.
    void CollectInView(float x0, float y0, float x1, float y1, std::vector<DrawnCell>& out) const;

    // The grid this layer lies on, or null (the default grid is used then).
    const Grid* grid() const;

protected:
    void Awake() override;
    // The grid is looked for again under the new parent.
    void OnParentChanged() override { gridFound_ = false; }

private:
    void Changed();
    Grid::CellLayout Layout() const;
    Vector3 CellSize() const;
    Vector3 Origin() const;

    std::unordered_map<Vector3Int, std::shared_ptr<Tile>, Vector3IntHash> cells_;
    // Grown as cells are painted; found again from the cells after clears.
    mutable BoundsInt bounds_{{0, 0, 0}, {-1, -1, -1}};
    mutable bool boundsStale_ = false;
    // The grid, found once: every conversion asks for it. A grid added
    // later above the layer is not seen until the layer moves.
    mutable Ref<Grid> grid_;
    mutable bool gridFound_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
