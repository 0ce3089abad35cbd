#pragma once

#include "engine/math/Vector.h"

namespace engine {

// The device's screen as the game reads it: its size in pixels and the safe
// area (the part no notch, rounded corner or system bar covers), both in
// pixels from the bottom-left corner. The renderer sets the size of the
// frame it draws; tests set both. Without a renderer a phone-like landscape
// screen is assumed, and the safe area is the whole screen until one is set.
// Main thread only.
class Screen {
public:
    static int width();
    static int height();
    static Vector2 size();
    // Both sides must be positive; a size that is not changes nothing. A
    // new size resets the safe area to the whole screen unless one was set.
    static bool SetSize(int width, int height);
    static Rect safeArea();
    // Kept inside the screen; an empty rectangle changes nothing.
    static bool SetSafeArea(Rect area);
    // Dots per inch of the screen, for sizes that must feel the same under
    // the finger on every device. 0 when the device cannot tell (as some
    // cannot), so callers keep a fallback; the window sets its display's.
    static float dpi();
    // Only a finite positive value is taken.
    static bool SetDpi(float dpi);
    static void ResetStaticParams();
};

}  // namespace engine
