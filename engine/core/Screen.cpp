#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    int width = 1280;
    int height = 720;
    bool hasSafeArea = false;
    Rect safeArea{};
    float dpi = 0.0f;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int Screen::width() {
    return S().width;
}

int Screen::height() {
    return S().height;
}

Vector2 Screen::size() {
    return Vector2{static_cast<float>(S().width), static_cast<float>(S().height)};
}

bool Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    S().width = width;
    S().height = height;
    if (S().hasSafeArea) {
        SetSafeArea(S().safeArea);
    }
    return true;
}

Rect Screen::safeArea() {
    if (!S().hasSafeArea) {
        return Rect{0.0f, 0.0f, static_cast<float>(S().width), static_cast<float>(S().height)};
    }
    return S().safeArea;
}

bool Screen::SetSafeArea(Rect area) {
    const float w = static_cast<float>(S().width);
    const float h = static_cast<float>(S().height);
    const float x0 = std::clamp(area.x, 0.0f, w);
    const float y0 = std::clamp(area.y, 0.0f, h);
    const float x1 = std::clamp(area.x + area.width, 0.0f, w);
    const float y1 = std::clamp(area.y + area.height, 0.0f, h);
    if (!(x1 > x0) || !(y1 > y0)) {
        return false;
    }
    S().hasSafeArea = true;
    S().safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

float Screen::dpi() {
    return S().dpi;
}

bool Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        return false;
    }
    S().dpi = dpi;
    return true;
}

void Screen::ResetStaticParams() {
    S() = State{};
}

}  // namespace engine
