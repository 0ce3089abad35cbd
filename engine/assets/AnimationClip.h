#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A clip for the animator: its length in seconds, whether it loops ("loop"
// in its JSON, false when absent) and its curves as JSON.
class AnimationClip : public Asset {
public:
    static constexpr AssetType kType = AssetType::AnimationClip;

    AnimationClip();
    explicit AnimationClip(std::string assetName);

    float length = 0.0f;
    bool isLooping = false;
    std::string json;
};

}  // namespace engine
