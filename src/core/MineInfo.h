#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/core/MainManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The mine's unlock requirement and tools; the cold start keeps an empty one.
class MainManager::MineInfo {
public:
    std::optional<UnlockUIBehaviour::Info> unlock;
    std::vector<std::string> tools;
};
