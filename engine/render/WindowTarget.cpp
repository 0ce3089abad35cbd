#include "engine/render/WindowTarget.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

std::unique_ptr<WindowTarget> WindowTarget::Create(const Options& options) {
    if (options.width <= 0 || options.height <= 0) {
        return nullptr;
    }
    std::unique_ptr<WindowTarget> target(new WindowTarget);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("no window: ", SDL_GetError());
        return nullptr;
    }
    target->videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.software) {
        // The software renderer's frames go to the window as they are (X's
        // shared memory image), not through a second, GL renderer: on a
        // machine without a GPU that one is a software GL too, and it cost
        // more than drawing the frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    target->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                       options.width, options.height, flags);
    if (target->window_ == nullptr) {
        Log::Error("no window: ", SDL_GetError());
        return nullptr;
    }
    if (!options.software) {
        target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (target->renderer_ == nullptr) {
        target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (target->renderer_ == nullptr) {
        Log::Error("no renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    // A display that cannot tell (Xvfb among them) leaves the screen's 0.
    float diagonalDpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(target->window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonalDpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(diagonalDpi);
    }
    return target;
}

WindowTarget::~WindowTarget() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last user of SDL also lets go of what video brought in (the
        // desktop bus connection among it), so nothing outlives the window.
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
}

Vector2Int WindowTarget::size() const {
    int w = 0;
    int h = 0;
    if (renderer_ != nullptr && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        return {w, h};
    }
    return windowSize();
}

Vector2Int WindowTarget::windowSize() const {
    int w = 0;
    int h = 0;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    return {w, h};
}

std::uint32_t WindowTarget::windowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

void WindowTarget::Present() {
    SDL_RenderPresent(renderer_);
}

std::uint32_t WindowTarget::pixelFormat() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) {
        return SDL_PIXELFORMAT_ARGB8888;
    }
    // SDL's software renderer draws into the window's surface; the others
    // take their first texture format best.
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            return surface->format->format;
        }
    }
    return info.num_texture_formats > 0 ? info.texture_formats[0] : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
}

std::string WindowTarget::rendererName() const {
    SDL_RendererInfo info{};
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr) {
        return info.name;
    }
    return {};
}

}  // namespace engine
