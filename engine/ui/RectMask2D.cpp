/*
 * Works out axis-aligned clip boxes in world space. Each active mask above an object contributes
 * the box around its rect, and walking up the parents narrows the result to what the boxes share.
 * The boxes are recomputed at each call, so they follow moved transforms.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectMask2D::RectMask2D() {
    RectTransform::Of(gameObject());
}

// Compares all four corners, because rotation or negative scale can make any of them the
// outermost.
Rect RectMask2D::WorldRectOf(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

Rect RectMask2D::worldRect() const {
    return WorldRectOf(*RectTransform::Of(gameObject()));
}

bool RectMask2D::Contains(Vector2 p) const {
    const Rect r = worldRect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

Rect RectMask2D::Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Boxes that merely touch count as empty: 0 to 10 against 10 to 20 has no width, while against
    // 6 to 20 it gives x 6, width 4.
    if (x1 <= x0 || y1 <= y0) {
        return Rect{x0, y0, 0.0f, 0.0f};
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        std::optional<Rect> here;
        if (const RectMask2D* m = o->GetComponent<RectMask2D>(); m != nullptr && m->isActiveAndEnabled()) {
            // Either component yields the same box, as both measure this object's RectTransform,
            // so one is enough.
            here = m->worldRect();
        } else if (const Mask* mask = o->GetComponent<Mask>(); mask != nullptr && mask->isActiveAndEnabled()) {
            here = mask->worldRect();
        }
        if (here) {
            // Once empty, the clip stays empty through further intersections.
            clip = clip ? Intersect(*clip, *here) : *here;
        }
    }
    return clip;
}

}  // namespace engine
