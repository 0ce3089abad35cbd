#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"

// The reward of a returning player, key "comeback_reward" of the game settings.
class MainManager::ComebackReward {
public:
    bool show = false;
    std::vector<MainManager::Item> bonus;

    // Takes the "comeback_reward" object; when it and its "bonus" are present,
    // `bonus` becomes the items of "bonus" (keys "name" and "count").
    void ParseBonus(const engine::JSONNode& jsonNode);

    // The fixed-shape reader reads `show`, and `bonus` the same way ParseBonus does.
    friend void EngineRecordRead(const engine::JSONNode& node, ComebackReward& value);
    friend engine::JSONNode EngineRecordWrite(const ComebackReward& value);
};
