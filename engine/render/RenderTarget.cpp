#include "engine/render/RenderTarget.h"

#include <SDL.h>

namespace engine {

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    const Vector2Int s = size();
    if (renderer_ == nullptr || s.x <= 0 || s.y <= 0) {
        return {};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s.x) * static_cast<std::size_t>(s.y) * 4);
    // The viewport and clip of the last draw would limit what is read.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), s.x * 4) != 0) {
        return {};
    }
    return pixels;
}

}  // namespace engine
