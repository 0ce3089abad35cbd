#include "engine/render/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/render/WindowTarget.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;
constexpr int kSecondFinger = 1;

}  // namespace

WindowInput::WindowInput(WindowTarget& window)
    : window_(window), pump_(Application::BeforeUpdate().Subscribe([this] { Pump(); })) {}

WindowInput::~WindowInput() = default;

Vector2 WindowInput::ToScreen(int x, int y) const {
    const Vector2Int logical = window_.windowSize();
    const Vector2Int drawable = window_.size();
    const float sx = logical.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(logical.x) : 1.0f;
    const float sy = logical.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(logical.y) : 1.0f;
    return Vector2{static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy};
}

void WindowInput::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    StepWheelPinch();
}

void WindowInput::FeedWheelFingers(bool down) {
    const Vector2 a = wheelCentre_ - Vector2{wheelSpread_, 0.0f};
    const Vector2 b = wheelCentre_ + Vector2{wheelSpread_, 0.0f};
    if (down) {
        Input::FeedTouchDown(kMouseFinger, a);
        Input::FeedTouchDown(kSecondFinger, b);
    } else {
        Input::FeedTouchMove(kMouseFinger, a);
        Input::FeedTouchMove(kSecondFinger, b);
    }
}

void WindowInput::EndWheelPinch() {
    if (!wheelPinching_) {
        return;
    }
    wheelPinching_ = false;
    wheelMovePending_ = false;
    wheelTurns_ = 0.0f;
    Input::FeedTouchUp(kMouseFinger, wheelCentre_ - Vector2{wheelSpread_, 0.0f});
    Input::FeedTouchUp(kSecondFinger, wheelCentre_ + Vector2{wheelSpread_, 0.0f});
}

// Once a frame, after the frame's events: the fingers go down on the first
// frame with turns and move from the next one on, since a finger's first
// frame only reports where it went down.
void WindowInput::StepWheelPinch() {
    const bool turned = wheelTurned_;
    wheelTurned_ = false;
    if (!wheelPinching_) {
        if (turned && !mouseDown_) {
            const Vector2Int drawable = window_.size();
            wheelSpread_ = std::max(4.0f, kWheelStartSpread * static_cast<float>(std::min(drawable.x, drawable.y)));
            wheelPinching_ = true;
            wheelMovePending_ = true;
            FeedWheelFingers(true);
        } else {
            wheelTurns_ = 0.0f;
        }
        return;
    }
    if (!turned && !wheelMovePending_) {
        EndWheelPinch();
        return;
    }
    wheelMovePending_ = false;
    const Vector2Int drawable = window_.size();
    const float widest = static_cast<float>(std::max(4, std::max(drawable.x, drawable.y)));
    wheelSpread_ = std::clamp(wheelSpread_ * std::pow(kWheelStep, wheelTurns_), 2.0f, widest);
    wheelTurns_ = 0.0f;
    FeedWheelFingers(false);
}

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && event.window.windowID == window_.windowId()) {
            closeRequested_ = true;
            Application::Quit();
        }
        // The button's release goes to whatever window took the focus: the
        // finger is taken away rather than lifted, so no tap or drop follows.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && event.window.windowID == window_.windowId() &&
            mouseDown_) {
            mouseDown_ = false;
            Input::FeedTouchCancel(kMouseFinger);
            if (pinching_) {
                pinching_ = false;
                Input::FeedTouchCancel(kSecondFinger);
            }
        }
        break;
    case SDL_MOUSEWHEEL: {
        if (mouseDown_) {
            break;  // the button's finger is down: no second gesture over it
        }
        float turns = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            turns = -turns;
        }
        if (!std::isfinite(turns) || turns == 0.0f) {
            break;
        }
        if (!wheelPinching_) {
            const Vector2 at = ToScreen(event.wheel.mouseX, event.wheel.mouseY);
            // A list under the pointer takes the turn; a pinch already
            // begun goes on where it began.
            if (EventSystem::Scroll(at, Vector2{0.0f, turns}) != nullptr) {
                break;
            }
            // A scene that zooms with the wheel itself takes the notches.
            if (Input::wheelHeld()) {
                Input::FeedWheel(turns);
                break;
            }
            wheelCentre_ = at;
        }
        wheelTurned_ = true;
        wheelTurns_ += turns;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            // A press ends the wheel's pinch; its finger comes down after.
            EndWheelPinch();
            mouseDown_ = true;
            const Vector2 p = ToScreen(event.button.x, event.button.y);
            Input::FeedTouchDown(kMouseFinger, p);
            if ((SDL_GetModState() & KMOD_CTRL) != 0) {
                pinching_ = true;
                pinchCentre_ = p;
                Input::FeedTouchDown(kSecondFinger, p);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // Only drags: a hover (or a pointer the system moved) is no finger.
        if (mouseDown_ && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
            const Vector2 p = ToScreen(event.motion.x, event.motion.y);
            Input::FeedTouchMove(kMouseFinger, p);
            if (pinching_) {
                Input::FeedTouchMove(kSecondFinger, pinchCentre_ * 2.0f - p);
            }
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            const Vector2 p = ToScreen(event.button.x, event.button.y);
            Input::FeedTouchUp(kMouseFinger, p);
            if (pinching_) {
                pinching_ = false;
                Input::FeedTouchUp(kSecondFinger, pinchCentre_ * 2.0f - p);
            }
        }
        break;
    case SDL_TEXTINPUT:
        if (Input::textEntry()) {
            Input::FeedText(event.text.text);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        // While a field takes typing, Backspace erases (held, it repeats)
        // and enter ends the line; neither is the back key then.
        if (Input::textEntry() && (key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
            if (event.type == SDL_KEYDOWN) {
                if (key == SDLK_BACKSPACE) {
                    Input::FeedTextErase();
                } else if (event.key.repeat == 0) {
                    Input::FeedTextEnter();
                }
            }
            break;
        }
        if (event.key.repeat != 0) {
            break;
        }
        if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE) {
            break;
        }
        const KeyCode code = key == SDLK_ESCAPE ? KeyCode::Escape : KeyCode::Backspace;
        if (event.type == SDL_KEYDOWN) {
            Input::FeedKeyDown(code);
        } else {
            Input::FeedKeyUp(code);
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace engine
