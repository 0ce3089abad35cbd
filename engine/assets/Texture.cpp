/*
 * Constructs textures and copies rectangles out of RGBA pixels, translating bottom-left sprite
 * coordinates into rows that run from the top.
 */
#include "engine/assets/Texture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

Texture::Texture() : Asset(kType) {}

Texture::Texture(std::string textureName, int textureWidth, int textureHeight)
    : Asset(kType, std::move(textureName)), width(textureWidth), height(textureHeight) {}

std::optional<std::vector<std::uint8_t>> CutRgba(const std::vector<std::uint8_t>& rgba, int sourceWidth,
                                                 int sourceHeight, int x, int y, int width, int height) {
    // The sizes are tested before the casts to size_t, so a negative one never turns into a huge
    // count. Surplus bytes in rgba are accepted. A zero width or height passes too and gives an
    // empty vector, not nullopt.
    if (sourceWidth <= 0 || sourceHeight <= 0 || width < 0 || height < 0 || x < 0 || y < 0 ||
        x + width > sourceWidth || y + height > sourceHeight ||
        rgba.size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight) * 4) {
        return std::nullopt;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> cut(rowBytes * static_cast<std::size_t>(height));
    // Rows run from the top, the rectangle from the bottom.
    const int top = sourceHeight - (y + height);
    // In a picture 10 high, y 2 and height 3 give top 5, so rows 5 to 7 are copied.
    for (int row = 0; row < height; ++row) {
        const std::size_t from =
            (static_cast<std::size_t>(top + row) * static_cast<std::size_t>(sourceWidth) + static_cast<std::size_t>(x)) * 4;
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    cut.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
    }
    return cut;
}

}  // namespace engine
