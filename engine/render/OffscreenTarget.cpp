/*
 * Makes a frame in memory for SDL's software renderer to draw into, and frees it again. Create
 * builds the surface first and then a renderer bound to it; if either step fails it returns null,
 * and the destructor frees what was already made.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget);
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (target->surface_ == nullptr) {
        Log::Error("off-screen frame not made: ", SDL_GetError());
        return nullptr;
    }
    target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
    if (target->renderer_ == nullptr) {
        Log::Error("off-screen renderer not made: ", SDL_GetError());
        return nullptr;
    }
    target->width_ = width;
    target->height_ = height;
    return target;
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it is destroyed first.
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

std::uint32_t OffscreenTarget::pixelFormat() const {
    return surface_->format->format;
}

void OffscreenTarget::Present() {
    // The software renderer has drawn straight into the surface.
}

}  // namespace engine
