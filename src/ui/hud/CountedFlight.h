#pragma once

#include <string>

#include "src/ui/hud/MovingUIBehaviour.h"

// The start of every flight that carries a count to the HUD: the item, its
// count on the icon (none for a count of 0), the "+count" it may write
// beside it, and the level the HUD shows it at. Callers add where it starts
// and how it flies.
class CountedFlight {
public:
    static MovingUIBehaviour::Data Of(const std::string& name_id, int count);
};
