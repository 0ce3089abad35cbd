#pragma once

#include <optional>

#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The adventure collections building (outer map); answers neutrally until that subsystem is built.
class OutmapAdventureCollections {
public:
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
