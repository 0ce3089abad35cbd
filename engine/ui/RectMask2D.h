#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

// Clips its children to its rect, as an axis-aligned box in world (screen)
// units. The clip of a graphic is the intersection of every active clipping
// component above it.
class RectMask2D : public Component {
public:
    RectMask2D();

    Rect worldRect() const;
    bool Contains(Vector2 worldPoint) const;

    // The axis-aligned world box of a rect's corners.
    static Rect WorldRectOf(const RectTransform& rect);
    // The clip for an object: the intersection of the world rects of every
    // active Mask and RectMask2D strictly above it; nullopt when none
    // clips it, an empty rect when they do not overlap.
    static std::optional<Rect> ClipRectFor(const GameObject& object);
    static Rect Intersect(Rect a, Rect b);
};

}  // namespace engine
