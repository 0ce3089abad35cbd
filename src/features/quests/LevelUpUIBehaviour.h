#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "src/core/Item.h"

// The level-up window (quests and progression). The wallet reads whether it
// is holding its rewards back until they are collected, and which rewards it
// shows; the window itself comes with the progression subsystem.
class LevelUpUIBehaviour : public engine::Component {
public:
    bool isNeedToBlock = false;
    std::vector<MainManager::Item> rewards;
};
