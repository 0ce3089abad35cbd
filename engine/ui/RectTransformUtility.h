#pragma once

#include <optional>

#include "engine/math/Vector.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points against interface rectangles. Without a camera the rectangle
// is taken to lie on an overlay canvas, whose world units are screen pixels;
// with one, the screen point is first carried into the world through that
// camera (a canvas drawn by a camera, or a rectangle in the world).
class RectTransformUtility {
public:
    // The screen point lies inside the rectangle or on its edge (rotation
    // and scale honoured). A rectangle scaled to nothing contains no point.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // The screen point in the rectangle's own coordinates (its pivot at 0).
    // None when the rectangle's plane cannot be reached (scaled to nothing).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint,
                                                                     const Camera* camera = nullptr);
    // A world point on the screen: through the camera when given, else the
    // point itself (an overlay canvas's world is the screen).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
