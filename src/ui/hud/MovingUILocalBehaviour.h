#pragma once

#include "src/ui/hud/MovingUIBehaviour.h"

// The flying icon's variant with a bare arrival: the same flight, then only
// the spawner's callback; it never tells the HUD and keeps no description.
class MovingUILocalBehaviour : public MovingUIBehaviour {
public:
    void Set(Data data) override;

private:
    void Arrive();
};
