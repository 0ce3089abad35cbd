#pragma once

#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

// One device class of the placing budget: devices whose model name begins
// with `deviceName` and whose memory is at most `systemMemorySize` MB place
// `countInFrame` map objects per frame.
class MainManager::MapObjectPlaceByFrameCategoryParams {
public:
    std::string deviceName;
    int systemMemorySize = 0;
    int countInFrame = 0;

    MapObjectPlaceByFrameCategoryParams() = default;
    explicit MapObjectPlaceByFrameCategoryParams(const engine::JSONNode& node);
};
