#pragma once

#include "engine/math/Vector.h"

namespace engine {

// Arithmetic on colours as the UI needs it: tints multiply channel by
// channel, a colour multiplier scales all four, and "the same colour" is the
// engine's approximate equality, so a tint that went through float maths
// still matches the colour block it came from.
class ColorUtility {
public:
    static Color Multiply(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
    static Color Scale(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a * k}; }
    // Unclamped in t.
    static Color LerpUnclamped(Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    }
    // True when the squared distance of the four channels is below 1e-10.
    static bool Approximately(Color a, Color b) {
        const float dr = a.r - b.r;
        const float dg = a.g - b.g;
        const float db = a.b - b.b;
        const float da = a.a - b.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
};

}  // namespace engine
