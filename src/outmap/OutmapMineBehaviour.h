#pragma once

#include <optional>

#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The mine (outer map); answers neutrally until that subsystem is built.
class OutmapMineBehaviour {
public:
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
