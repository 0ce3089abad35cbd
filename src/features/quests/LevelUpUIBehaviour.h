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
    // The level the window shows; the registry's level-up handler sets it.
    int lvl = 0;
    // Remembers the level, reports it and opens the window after a short
    // delay. Reached before the progression subsystem is built.
    void ShowUI();
    // The tutorials' end handler: opens the window then.
    void ShowAfterTutorialUI();
    std::vector<MainManager::Item> rewards;
    // The level whose window was asked for, and the player's level when the
    // window was last closed: the map's visitors wait for the window that
    // announces them.
    int waitShownLevel = 0;
    int lastShownLevel = 0;
};
