#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

// A treasure chest on the farm map (map id 501 + its index). What the farm
// map asks of it so far: where chests stand, the balloon look and the opening.
class ChestBehaviour : public engine::Component {
public:
    // One chest placement of the catalogue ("conf_positions").
    struct Location {
        int index = 0;
        bool isBalloon = false;
        // Client bottom tile.
        int x = 0;
        int y = 0;
        bool r = false;
        engine::Vector2Int serverPos;

        // Pairs without "x" or "y" are skipped; a chest inside a locked zone
        // whose sign is a balloon's is a balloon chest.
        static std::vector<Location> ParserArray(const engine::JSONNode& node);
    };

    void SetBalloonChest() { isBalloonChest = true; }
    bool isBalloonChest = false;

    // Sends the opening once (a second tap while it is on its way does
    // nothing); the answer takes the chest off the map.
    void Open();
    bool isOpening() const { return m_IsOpening; }

private:
    bool m_IsOpening = false;
};
