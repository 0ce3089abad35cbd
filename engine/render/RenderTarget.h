#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

struct SDL_Renderer;

namespace engine {

// Where a Renderer draws: an SDL renderer and the size of what it draws
// into. The drawing path is the same for every target; only presenting and
// reading the pixels back differ.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The drawable size in pixels now (a window's follows its resizes).
    virtual Vector2Int size() const = 0;
    // Shows the frame (a window) or does nothing (memory).
    virtual void Present() = 0;
    // True when the pixels of the last frame stay readable after Present.
    virtual bool keepsLastFrame() const = 0;
    virtual bool isWindow() const = 0;
    // The SDL pixel format of what is drawn into: a texture of it copies
    // onto the target as the very same pixels.
    virtual std::uint32_t pixelFormat() const = 0;

    // The drawn pixels as RGBA bytes, rows top to bottom; empty on failure.
    std::vector<std::uint8_t> ReadPixels() const;

protected:
    RenderTarget() = default;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
