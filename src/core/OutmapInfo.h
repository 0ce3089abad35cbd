#pragma once

#include <optional>

#include "src/core/MainManager.h"
#include "src/core/Slots.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// An outer-map building's unlock requirement and slots.
class MainManager::OutmapInfo {
public:
    std::optional<UnlockUIBehaviour::Info> unlock;
    std::optional<Slots> slots;
};
