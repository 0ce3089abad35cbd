#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

class MainManager::SingleIconInsteadOfAtlasCategoryParams {
public:
    SingleIconInsteadOfAtlasCategoryParams() = default;
    explicit SingleIconInsteadOfAtlasCategoryParams(const engine::JSONNode& jsonNode);

    std::string deviceName;    // "device_name"
    int systemMemorySize = 0;  // "system_memory_size"
};

// The single-icon switch, from the top-level key
// "icons_instead_of_atlas_params" of the game settings. Whether it is active
// on this device (`isActivated`) is decided by the sprite lookup, which owns
// the device test.
class MainManager::SingleIconInsteadOfAtlasParams {
public:
    SingleIconInsteadOfAtlasParams() = default;
    explicit SingleIconInsteadOfAtlasParams(const engine::JSONNode& jsonNode);

    bool isNeedCheck = false;  // "check" equal to 1
    std::vector<SingleIconInsteadOfAtlasCategoryParams> list;
    std::optional<SingleIconInsteadOfAtlasCategoryParams> other;
    std::vector<std::string> ignoredAtlasList;  // "atlas_list"
    bool isActivated = false;

    friend void EngineRecordRead(const engine::JSONNode& node, SingleIconInsteadOfAtlasParams& value) {
        value = SingleIconInsteadOfAtlasParams(node);
    }
    friend engine::JSONNode EngineRecordWrite(const SingleIconInsteadOfAtlasParams& value);
};
