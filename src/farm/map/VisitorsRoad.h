#pragma once

#include "engine/math/Vector.h"

// The road outside the farm that the visitors and the chef walk: the band of
// border tiles the visitors' settings name (their columns, then on to the
// road's end, over their rows). It is ground like the farm's own land; the
// rest of the border is not.
class VisitorsRoad {
public:
    // The road's last column.
    static constexpr int kEndX = 90;

    // The tile lies on the road the current settings lay (none without settings,
    // or when the settings stretch it out of the grid).
    static bool Contains(engine::Vector2Int indexes);
    // Ground to stand on: the farm's own land or the road.
    static bool IsGround(engine::Vector2Int indexes);
};
