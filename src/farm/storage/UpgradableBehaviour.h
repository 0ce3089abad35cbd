#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "src/core/Item.h"

// A building's upgrade levels (storage); only what the windows read exists.
class UpgradableBehaviour : public engine::Component {
public:
    // The items the next level needs; empty at the last level.
    std::vector<MainManager::Item> upgradeItems;
};
