#pragma once

#include <memory>

#include "src/coop/team/CoopHouseBehaviour.h"

// The neighbour's co-op information window, shown for the co-op of a visited
// farm's owner. It comes with its own feature; until then it shows nothing.
class CoopInfoNeighborUIBehavior {
public:
    static void Set(const std::shared_ptr<CoopHouseBehaviour::CoopData>& coop);
};
