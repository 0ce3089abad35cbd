#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The data of a skeletal animation as exported (JSON text). The window
// variants ("..._ui_SkeletonData") are separate assets with their own names.
class SkeletonData : public Asset {
public:
    static constexpr AssetType kType = AssetType::SkeletonData;

    SkeletonData();
    explicit SkeletonData(std::string assetName);

    std::string json;
};

}  // namespace engine
