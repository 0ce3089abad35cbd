#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/WindowInput.h"
#include "engine/render/WindowTarget.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/XTestMouse.h"
#include "tests/support/Xvfb.h"

namespace testsupport {

// A window of the client's drawer on an X server of its own (Xvfb) whose
// real mouse a test moves and presses through the X test extension: the
// pointer takes the whole road a person's mouse takes, through the window's
// event pump and the device input. Header only: the support library does not
// link the drawing engine.
class RealMouseWindow {
public:
    // Why the window cannot be had on this machine; empty when it can.
    static std::string Unavailable() {
        if (Xvfb::Binary().empty()) {
            return "Xvfb is not installed (Debian package xvfb, installed by scripts/setup)";
        }
        if (!XTestMouse::Built()) {
            return "built without the X test extension (Debian package libxtst-dev)";
        }
        return {};
    }

    // Starts the X server, opens the mouse and a window of that size drawn by
    // the frame drawer, reads its input and sizes the screen to it.
    std::string Open(int width, int height) {
        if (const std::string failed = StartServer(width, height); !failed.empty()) {
            return failed;
        }
        return OpenWindow(width, height);
    }

    // The X server and its mouse alone, for a test that opens its windows
    // later: a screen that holds a window of that size.
    std::string StartServer(int width, int height) {
        const std::string screen =
            std::to_string(std::max(width, 640)) + "x" + std::to_string(std::max(height, 480)) + "x24";
        if (!server.Start(screen)) {
            return "Xvfb did not start";
        }
        if (!mouse.Open()) {
            return "the X server has no test extension";
        }
        return {};
    }

    // A window (again) on the running X server, as a client started anew
    // opens its own; the one before must have been closed.
    std::string OpenWindow(int width, int height) {
        height_ = height;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // A test presses as soon as the window is up; SDL would drop a click
        // within a few milliseconds of the window taking the focus.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        engine::WindowTarget::Options options;
        options.width = width;
        options.height = height;
        options.software = true;
        options.resizable = false;
        auto target = engine::WindowTarget::Create(options);
        if (target == nullptr) {
            return SDL_GetError();
        }
        window = target.get();
        renderer = std::make_unique<engine::FrameDrawer>(std::move(target));
        renderer->Install();
        input = std::make_unique<engine::WindowInput>(*window);
        engine::Screen::SetSize(width, height);
        engine::EventSystem::ResetStaticParams();
        return {};
    }

    // The window goes; the X server and its mouse stay.
    void Close() {
        input.reset();
        renderer.reset();
        window = nullptr;
        engine::Input::ResetStaticParams();
        engine::EventSystem::ResetStaticParams();
    }

    // Moves the mouse to a screen point of the drawable area (bottom-left origin).
    void MoveTo(engine::Vector2 screen) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window->window(), &x, &y);
        mouse.MoveTo(x + static_cast<int>(screen.x), y + height_ - static_cast<int>(screen.y));
    }

    // Whether the window's events, pumped by a frame, have brought the
    // pointer to the screen point: a press goes where the pointer is.
    bool PointerAt(engine::Vector2 screen) const {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        return x == static_cast<int>(screen.x) && height_ - y == static_cast<int>(screen.y);
    }

    Xvfb server;
    XTestMouse mouse;
    engine::WindowTarget* window = nullptr;
    std::unique_ptr<engine::FrameDrawer> renderer;
    std::unique_ptr<engine::WindowInput> input;

private:
    int height_ = 0;
};

}  // namespace testsupport
