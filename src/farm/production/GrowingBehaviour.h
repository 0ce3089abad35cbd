#pragma once

#include "engine/core/Component.h"

// What grows on the server clock, a field's crop or a tree's fruit: its ready
// time and the player level it was started at, the grown state and the level
// check the level-up speed-up reads. Each kind ripens frame by frame in its
// own way (a field's crop in PlantBehaviour).
class GrowingBehaviour : public engine::Component {
public:
    // Server time at which it is ripe.
    double ts = 0;
    // The player's level when it started growing.
    int plvl = 0;

    bool hasGrown() const { return m_HasGrown; }
    // Ripe at once; the ready time becomes now. A crop refines it.
    virtual void MakeGrown();
    // Started below the player's present level.
    bool speedUpByLvlUp() const;

protected:
    void SetGrown(bool grown) { m_HasGrown = grown; }

private:
    bool m_HasGrown = false;
};
