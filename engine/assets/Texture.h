#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A picture as the headless client knows it: its size, the encoded file as
// shipped (for a front end that decodes it later) and, when someone decoded
// it, RGBA pixels. Nothing here needs a GPU.
class Texture : public Asset {
public:
    static constexpr AssetType kType = AssetType::Texture;

    Texture();
    Texture(std::string textureName, int textureWidth, int textureHeight);

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> encoded;
    std::optional<std::vector<std::uint8_t>> pixels;
    // A picture cut from another (a sprite's rectangle of its atlas) before
    // that one was decoded: with neither pixels nor a file of its own it is
    // drawn from its source's, the width x height rectangle at (cutX, cutY)
    // counted from the source's bottom-left corner, as sprites count.
    std::shared_ptr<const Texture> cutFrom;
    int cutX = 0;
    int cutY = 0;
};

// The width x height rectangle at (x, y), counted from the bottom-left corner
// as sprites count, of RGBA pixels whose rows run from the top. Nothing when
// the rectangle is not wholly inside the picture or the pixels are too few
// for its size.
std::optional<std::vector<std::uint8_t>> CutRgba(const std::vector<std::uint8_t>& rgba, int sourceWidth,
                                                 int sourceHeight, int x, int y, int width, int height);

}  // namespace engine
