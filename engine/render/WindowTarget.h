#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

struct SDL_Window;

namespace engine {

// A window on the display with whatever renderer SDL offers for it, SDL's
// software renderer when nothing else works (or when asked for, so a test
// can compare a window's frame with an off-screen one bit for bit). Owns
// the video subsystem while it lives.
class WindowTarget : public RenderTarget {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Farm";
        bool software = false;
        bool resizable = true;
    };

    // Null (and the reason logged) when there is no display or SDL fails.
    static std::unique_ptr<WindowTarget> Create(const Options& options);
    ~WindowTarget() override;

    Vector2Int size() const override;
    void Present() override;
    bool keepsLastFrame() const override { return false; }
    bool isWindow() const override { return true; }
    std::uint32_t pixelFormat() const override;

    SDL_Window* window() const { return window_; }
    std::uint32_t windowId() const;
    // The window's size in its own coordinates (mouse positions), which can
    // differ from the drawable size on a scaled display.
    Vector2Int windowSize() const;
    // The SDL renderer's name ("software", "opengl", ...).
    std::string rendererName() const;

private:
    WindowTarget() = default;

    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace engine
