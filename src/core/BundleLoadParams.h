#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

// One device category of the bundle download queue's tuning.
class MainManager::BundleLoadCategoryParams {
public:
    BundleLoadCategoryParams() = default;
    explicit BundleLoadCategoryParams(const engine::JSONNode& jsonNode);

    std::string deviceName;        // "device_name": prefix of the device model name
    int systemMemorySize = 0;      // "system_memory_size": largest memory in MB the category covers
    int concurrentLoaderCount = 0; // "load_count": downloads kept running at once
};

// The bundle download queue's tuning, from the top-level key
// "bundle_load_params" of the game settings. The download queue decides which
// category applies to the device.
class MainManager::BundleLoadParams {
public:
    BundleLoadParams() = default;
    explicit BundleLoadParams(const engine::JSONNode& jsonNode);

    bool isNeedCheck = false;  // "check" reads as the integer 1
    std::vector<BundleLoadCategoryParams> list;
    std::optional<BundleLoadCategoryParams> other;
    int crcTryCount = 5;  // "crc_try_count"

    // Inside the settings record the same object is read by its JSON keys.
    friend void EngineRecordRead(const engine::JSONNode& node, BundleLoadParams& value) { value = BundleLoadParams(node); }
    friend engine::JSONNode EngineRecordWrite(const BundleLoadParams& value);
};
