#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/scene/Vector3Int.h"

namespace engine {

// The layout of the cells under a tile map, at its object's world position
// (rotation and scale of the object are not applied).
//
// Isometric: cell (x, y) is a diamond cellSize.x wide and cellSize.y high
// whose centre lies at ((x - y) * cellSize.x / 2, (x + y) * cellSize.y / 2)
// from the origin; a cell's height level z is its world z * cellSize.z.
// Rectangle: cell (x, y) is the box of cellSize whose bottom-left corner
// lies at (x * cellSize.x, y * cellSize.y).
//
// CellToWorld is the cell's bottom corner (the diamond's lowest point, the
// box's bottom-left), GetCellCenterWorld its centre, WorldToCell the cell
// whose diamond (box) contains the point; a point on an edge belongs to the
// cell above it (to the right of it).
class Grid : public Component {
public:
    enum class CellLayout { Rectangle, Isometric };

    CellLayout cellLayout() const { return layout_; }
    void SetCellLayout(CellLayout layout) { layout_ = layout; }
    Vector3 cellSize() const { return cellSize_; }
    // Sides of 0 or less (or not finite) are taken as 1.
    void SetCellSize(Vector3 size);

    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;

    // The same answers for a grid at the origin, for callers that keep no
    // scene object (and the tile map's own drawing, which has no object to
    // ask in its inner loop).
    static Vector3 CellCenter(CellLayout layout, Vector3 cellSize, Vector3 origin, Vector3Int cell);
    static Vector3Int CellOf(CellLayout layout, Vector3 cellSize, Vector3 origin, Vector3 world);

private:
    Vector3 Origin() const;

    CellLayout layout_ = CellLayout::Isometric;
    Vector3 cellSize_{2.0f, 1.0f, 1.0f};
};

}  // namespace engine
