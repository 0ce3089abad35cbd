/*
 * Answers a mask's bounds and hit tests from its object's RectTransform.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Mask::Mask() {
    RectTransform::Of(gameObject());
}

Rect Mask::worldRect() const {
    return RectMask2D::WorldRectOf(*RectTransform::Of(gameObject()));
}

// Tests the rotated rect itself, not the larger box worldRect gives.
bool Mask::Contains(Vector2 worldPoint) const {
    return RectTransform::Of(gameObject())->ContainsWorldPoint(worldPoint);
}

}  // namespace engine
