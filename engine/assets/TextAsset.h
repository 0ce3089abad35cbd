#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A text file shipped as an asset (JSON configuration, tile maps, lists).
// text is the file as UTF-8; bytes keeps the raw content for binary use.
class TextAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::TextAsset;

    TextAsset();
    explicit TextAsset(std::string assetName);

    std::string text;
    std::vector<std::uint8_t> bytes;
};

}  // namespace engine
