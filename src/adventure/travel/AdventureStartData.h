#pragma once

#include <string>

#include "engine/data/JSONRecord.h"

namespace Adventures {

// When an event adventure was started and shown, kept in the player's
// settings record ("adventure_event_times"). The adventure travel subsystem
// reads and updates these; AdventureMainManager names this type as its
// nested AdventureStartData.
struct AdventureStartData {
    std::string id;
    int start = 0;
    int first_shown = 0;
    int last_shown = 0;
    bool hasProgress = false;

    friend bool operator==(const AdventureStartData&, const AdventureStartData&) = default;
    ENGINE_RECORD_INSIDE(AdventureStartData, id, start, first_shown, last_shown, hasProgress)
};

}  // namespace Adventures
