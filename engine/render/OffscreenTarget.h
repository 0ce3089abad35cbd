#pragma once

#include <memory>

#include "engine/render/RenderTarget.h"

struct SDL_Surface;

namespace engine {

// A frame in memory: SDL's software renderer drawing into an RGBA surface.
// Needs no display and no video subsystem, so tests and the headless client
// draw the same frames a window shows.
class OffscreenTarget : public RenderTarget {
public:
    // Null when the size is not positive or SDL cannot make the surface.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height);
    ~OffscreenTarget() override;

    Vector2Int size() const override { return {width_, height_}; }
    void Present() override;
    bool keepsLastFrame() const override { return true; }
    bool isWindow() const override { return false; }
    std::uint32_t pixelFormat() const override;

private:
    OffscreenTarget() = default;

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
