#pragma once

#include <optional>

#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The ship orders (orders); answers neutrally until that subsystem is built.
class ShipOrdersBehaviour {
public:
    static bool m_IsUnlocked();
    static bool isDataInited();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
