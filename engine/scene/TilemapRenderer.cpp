#include "engine/scene/TilemapRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Bounds Box(Vector3 lo, Vector3 hi) {
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

const Tilemap* TilemapRenderer::tilemap() const {
    return gameObject().GetComponent<Tilemap>();
}

bool TilemapRenderer::HasContent() const {
    const Tilemap* map = tilemap();
    return map != nullptr && map->cellCount() > 0;
}

Bounds TilemapRenderer::bounds() const {
    const Tilemap* map = tilemap();
    if (map == nullptr || map->cellCount() == 0) {
        const Vector3 p = transform().position();
        return Box(p, p);
    }
    const BoundsInt b = map->cellBounds();
    // The corners of the painted box carry the extremes of its cells'
    // centres; each diamond reaches half a cell beyond its centre.
    const std::array<Vector3Int, 4> corners{Vector3Int{b.min.x, b.min.y, b.min.z}, Vector3Int{b.max.x, b.min.y, b.min.z},
                                            Vector3Int{b.min.x, b.max.y, b.max.z}, Vector3Int{b.max.x, b.max.y, b.max.z}};
    Vector3 lo = map->GetCellCenterWorld(corners[0]);
    Vector3 hi = lo;
    for (const Vector3Int& c : corners) {
        const Vector3 p = map->GetCellCenterWorld(c);
        lo = Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Grid* grid = map->grid();
    const Vector3 size = grid != nullptr ? grid->cellSize() : Vector3{2.0f, 1.0f, 1.0f};
    // Pictures may stand taller than their diamond (a cliff face): a whole
    // cell of room above and below.
    return Box(Vector3{lo.x - size.x * 0.5f, lo.y - size.y, lo.z},
                              Vector3{hi.x + size.x * 0.5f, hi.y + size.y, hi.z});
}

}  // namespace engine
