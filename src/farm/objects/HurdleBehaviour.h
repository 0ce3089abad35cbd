#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

// A hurdle on the farm map (map id 701 + its placement number): a rock,
// stump or bush cleared with a tool. What the farm map asks of it so far:
// where hurdles stand and their clearing.
class HurdleBehaviour : public engine::Component {
public:
    // One hurdle placement of the catalogue ("conf_hurdlespositions").
    struct Location {
        std::string name_id;
        // Client bottom tile.
        int x = 0;
        int y = 0;
        engine::Vector2Int serverPos;

        // One record per pair; the kind at placement n is entry n of the
        // settings' "hurdleposition_hurdle".
        static std::vector<Location> ParserArray(const engine::JSONNode& data, const engine::JSONNode& config);
    };

    // Tells the server the hurdle is cleared and takes it off the map.
    void Remove();
};
