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
//   mouse wheel           a pinch about the pointer: touches 0 and 1 go down
//                         either side of it on the first frame with a turn,
//                         spread apart (wheel up, zoom in) or together (down)
//                         by kWheelStep a notch on each frame that has turns,
//                         and lift on the first frame without one; over an
//                         interface that scrolls (a list, a scroll view:
//                         EventSystem::Scroll) each turn scrolls it instead,
//                         and while a scene holds the wheel (Input::HoldWheel)
//                         the notches go to Input::FeedWheel, no finger down
//   focus lost mid-press  the button's fingers are Canceled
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

    // Half the distance between the wheel's two fingers when they go down,
    // as a fraction of the drawable area's shorter side.
    static constexpr float kWheelStartSpread = 0.1f;
    // Factor on the fingers' distance per notch of the wheel.
    static constexpr float kWheelStep = 1.1f;

private:
    Vector2 ToScreen(int x, int y) const;
    void StepWheelPinch();
    void EndWheelPinch();
    void FeedWheelFingers(bool down);

    WindowTarget& window_;
    Subscription pump_;
    bool mouseDown_ = false;
    bool pinching_ = false;
    Vector2 pinchCentre_{};
    // The wheel's pinch: turns seen since the last frame, where the pointer
    // was, and the fingers' half distance.
    bool wheelPinching_ = false;
    float wheelTurns_ = 0.0f;
    bool wheelTurned_ = false;
    bool wheelMovePending_ = false;
    Vector2 wheelCentre_{};
    float wheelSpread_ = 0.0f;
    bool closeRequested_ = false;
};

}  // namespace engine
