#pragma once

#include <string>

#include "engine/core/Component.h"

// The crop growing on a field (production and farming): its name id, its
// ready time and the player level it was planted at. Ripening frame by frame
// comes with its subsystem; what exists is the grown state and the level
// check the level-up speed-up reads.
class PlantBehaviour : public engine::Component {
public:
    struct Info {
        std::string name_id;
    };
    Info info;

    // Server time at which the crop is ripe.
    double ts = 0;
    // The player's level when it was planted.
    int plvl = 0;

    bool hasGrown() const { return m_HasGrown; }
    // Ripe at once; the ready time becomes now.
    void MakeGrown();
    // Planted below the player's present level.
    bool speedUpByLvlUp() const;

private:
    bool m_HasGrown = false;
};
