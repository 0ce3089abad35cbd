#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

// Small alpha and rectangle helpers shared by windows and the HUD.
class GlobalUtilities {
public:
    // The colour's alpha, red, green and blue kept; null does nothing.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    // 0 for null.
    static float GetAlpha(const engine::Graphic* graphic);
    static void SetAlphaText(engine::Text* text, float value);
    // Same x, y, width and height.
    static bool IsEqualRectInts(const engine::RectInt& rect1, const engine::RectInt& rect2);
};
