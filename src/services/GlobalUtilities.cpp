/*
 * Hands alpha changes for graphics and texts to Tween, reads a graphic's alpha back, and compares
 * integer rectangles field by field.
 */
#include "src/services/GlobalUtilities.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "src/services/Tween.h"

void GlobalUtilities::SetAlpha(engine::Graphic* graphic, float alpha) {
    Tween::Alpha(graphic, alpha);
}

float GlobalUtilities::GetAlpha(const engine::Graphic* graphic) {
    // The null test comes first because IsDestroyed is called through the pointer.
    if (graphic == nullptr || graphic->IsDestroyed()) {
        return 0.0f;
    }
    return graphic->alpha();
}

void GlobalUtilities::SetAlphaText(engine::Text* text, float value) {
    Tween::AlphaText(text, value);
}

bool GlobalUtilities::IsEqualRectInts(const engine::RectInt& rect1, const engine::RectInt& rect2) {
    return rect1.x == rect2.x && rect1.y == rect2.y && rect1.width == rect2.width && rect1.height == rect2.height;
}
