#pragma once

namespace engine {
class RectTransform;
}  // namespace engine

// The co-op windows shrink their body on short screens (a main canvas of 980
// units or less) so their tabs and buttons stay on them.
class CoopWindowScale {
public:
    static float ForCanvasHeight(float canvasHeight) { return canvasHeight > 980.0f ? 1.0f : 0.9f; }
    // Scales `body` for the main canvas as it is now; nothing without a body.
    static void Apply(engine::RectTransform* body);
};
