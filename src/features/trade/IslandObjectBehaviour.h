#pragma once

#include "engine/math/Vector.h"
#include "src/farm/map/MapObjectBehaviour.h"

// A map object standing on a trade island: it sits on the island's tile grid
// instead of the farm's, and the island container orders its drawing.
class IslandObjectBehaviour : public MapObjectBehaviour {
public:
    engine::Vector2Int bottomIndexes() const { return m_BottomIndexes; }
    // Places the object on the island grid: the old footprint unmarked, the
    // new one marked, the island's draw order recomputed.
    void bottomIndexes(engine::Vector2Int value);
    void bottomIndexes(int x, int y) { bottomIndexes(engine::Vector2Int{x, y}); }

    void MarkIslandMapId();
    void UnmarkIslandMapId();
    std::uint64_t mapId() const;

    // The footprint last marked on the island grid.
    engine::Vector2Int prevSize{0, 0};
    // The picture stands on the far-x tile of the footprint, not the bottom corner.
    bool isSpriteAtLeftIndexes = false;
};
