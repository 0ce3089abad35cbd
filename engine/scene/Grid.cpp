#include "engine/scene/Grid.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

float Side(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 1.0f;
}

// A float cell coordinate to its cell: a point on an edge goes to the cell
// above; values past the int range are held at its ends.
int CellIndex(float v) {
    const float f = std::floor(v + 0.5f);
    if (!(f == f)) {
        return 0;
    }
    constexpr float kLimit = 2.0e9f;
    return static_cast<int>(f < -kLimit ? -kLimit : (f > kLimit ? kLimit : f));
}

}  // namespace

void Grid::SetCellSize(Vector3 size) {
    cellSize_ = Vector3{Side(size.x), Side(size.y), Side(size.z)};
}

Vector3 Grid::Origin() const {
    const Transform* t = Transform::Of(gameObject());
    return t != nullptr ? t->position() : Vector3{};
}

Vector3 Grid::CellCenter(CellLayout layout, Vector3 cellSize, Vector3 origin, Vector3Int cell) {
    const auto x = static_cast<float>(cell.x);
    const auto y = static_cast<float>(cell.y);
    const float z = static_cast<float>(cell.z) * cellSize.z;
    if (layout == CellLayout::Isometric) {
        return Vector3{origin.x + (x - y) * cellSize.x * 0.5f, origin.y + (x + y) * cellSize.y * 0.5f, origin.z + z};
    }
    return Vector3{origin.x + (x + 0.5f) * cellSize.x, origin.y + (y + 0.5f) * cellSize.y, origin.z + z};
}

Vector3Int Grid::CellOf(CellLayout layout, Vector3 cellSize, Vector3 origin, Vector3 world) {
    const float u = (world.x - origin.x) / cellSize.x;
    const float v = (world.y - origin.y) / cellSize.y;
    const int z = CellIndex((world.z - origin.z) / cellSize.z);
    if (layout == CellLayout::Isometric) {
        // Centre (x, y) lies at u = (x - y) / 2, v = (x + y) / 2, so the
        // diamond of (x, y) is where u + v and v - u are within 1/2 of x, y.
        return Vector3Int{CellIndex(v + u), CellIndex(v - u), z};
    }
    return Vector3Int{CellIndex(u - 0.5f), CellIndex(v - 0.5f), z};
}

Vector3 Grid::CellToWorld(Vector3Int cell) const {
    const Vector3 c = GetCellCenterWorld(cell);
    if (layout_ == CellLayout::Isometric) {
        return Vector3{c.x, c.y - cellSize_.y * 0.5f, c.z};
    }
    return Vector3{c.x - cellSize_.x * 0.5f, c.y - cellSize_.y * 0.5f, c.z};
}

Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const {
    return CellCenter(layout_, cellSize_, Origin(), cell);
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
    return CellOf(layout_, cellSize_, Origin(), world);
}

}  // namespace engine
