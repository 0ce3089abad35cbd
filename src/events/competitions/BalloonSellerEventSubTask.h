#pragma once

#include <optional>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// One good a balloon seller task asks for, and how much of it is done.
class BalloonSellerEventSubTask {
public:
    explicit BalloonSellerEventSubTask(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode);
    void UpdateProgressParams(const engine::JSONNode& jsonNode);

    // None for a malformed entry: such a task is never ready.
    std::optional<MainManager::Item> item;
    // Never below its last value, never above the amount asked.
    int progress = 0;
};
