#pragma once

#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

union SDL_Event;

namespace engine {

class WindowTarget;

// The window's events as the phone's input. Pumped at each frame's input
// stage (Application::BeforeUpdate), before Input makes the frame's touches:
//   left mouse button     touch 0, down / moved / up
//   Ctrl + left button    a second finger (touch 1) mirrored about the point
//                         where the button went down, so a drag pinches
//   Escape, Backspace     the back key
//   closing the window    Application::Quit, the client's quit path
// Positions are turned into screen pixels from the bottom-left corner of
// the drawable area. Lives no longer than its window.
class WindowInput {
public:
    explicit WindowInput(WindowTarget& window);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Handles every event waiting in SDL's queue.
    void Pump();
    void Handle(const SDL_Event& event);

    bool closeRequested() const { return closeRequested_; }

private:
    Vector2 ToScreen(int x, int y) const;

    WindowTarget& window_;
    Subscription pump_;
    bool mouseDown_ = false;
    bool pinching_ = false;
    Vector2 pinchCentre_{};
    bool closeRequested_ = false;
};

}  // namespace engine
