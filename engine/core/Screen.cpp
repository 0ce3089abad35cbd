/*
 * Keeps one shared record of the screen's size, safe area and dpi; setters refuse invalid values
 * by returning false. Sizes are stored as integers and converted to float when read as a vector or
 * rectangle.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    bool hasSafeArea = false;
    Rect safeArea{};
    float dpi = 0.0f;
};

ScreenState& Display() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return Display().width;
}

int Screen::height() {
    return Display().height;
}

Vector2 Screen::size() {
    return Vector2{static_cast<float>(Display().width), static_cast<float>(Display().height)};
}

bool Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    Display().width = width;
    Display().height = height;
    if (Display().hasSafeArea) {
        // Clips the stored area against the new size. The clipped result replaces it, so shrinking
        // from 1280 to 800 wide and growing back does not restore the lost part.
        SetSafeArea(Display().safeArea);
    }
    return true;
}

Rect Screen::safeArea() {
    if (!Display().hasSafeArea) {
        return Rect{0.0f, 0.0f, static_cast<float>(Display().width), static_cast<float>(Display().height)};
    }
    return Display().safeArea;
}

bool Screen::SetSafeArea(Rect area) {
    const float w = static_cast<float>(Display().width);
    const float h = static_cast<float>(Display().height);
    const float x0 = std::clamp(area.x, 0.0f, w);
    const float y0 = std::clamp(area.y, 0.0f, h);
    // Edges are clamped, not the width: x -20 with width 100 gives edges 0 and 80, so width 80.
    const float x1 = std::clamp(area.x + area.width, 0.0f, w);
    const float y1 = std::clamp(area.y + area.height, 0.0f, h);
    // Negated comparisons also refuse NaN edges.
    if (!(x1 > x0) || !(y1 > y0)) {
        return false;
    }
    Display().hasSafeArea = true;
    Display().safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

float Screen::dpi() {
    return Display().dpi;
}

bool Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        return false;
    }
    Display().dpi = dpi;
    return true;
}

void Screen::ResetStaticParams() {
    Display() = ScreenState{};
}

}  // namespace engine
