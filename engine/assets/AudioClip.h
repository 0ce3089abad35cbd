#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A sound: its length and format as described next to the file, the encoded
// file as shipped, and decoded samples when someone decoded them.
class AudioClip : public Asset {
public:
    static constexpr AssetType kType = AssetType::AudioClip;

    AudioClip();
    explicit AudioClip(std::string assetName);

    float length = 0.0f;
    int frequency = 0;
    int channels = 0;
    std::vector<std::uint8_t> encoded;
    std::optional<std::vector<float>> samples;
};

}  // namespace engine
