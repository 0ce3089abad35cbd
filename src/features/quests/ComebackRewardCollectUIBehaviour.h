#pragma once

#include <vector>

#include "src/core/Item.h"

// The come-back reward window (quests and progression); answers neutrally until that subsystem is built.
class ComebackRewardCollectUIBehaviour {
public:
    static void Set(const std::vector<MainManager::Item>& bonus);
};
