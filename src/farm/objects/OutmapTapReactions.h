#pragma once

#include "src/farm/objects/MapTapContext.h"

// What a default tap on an outer-map feature (tag "Outmap") does: the few
// things a guest may do on a visited farm, and on the own farm the level and
// unlock gates, the feature's window or its travel.
class OutmapTapReactions {
public:
    // Entered from the tap router for the tag "Outmap", never on a stranger's farm.
    static void Click(MapTapContext& context);
};
