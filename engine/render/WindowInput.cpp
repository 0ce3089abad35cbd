#include "engine/render/WindowInput.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/render/WindowTarget.h"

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
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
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
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat != 0) {
            break;
        }
        const SDL_Keycode key = event.key.keysym.sym;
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
