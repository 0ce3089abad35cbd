/*
 * Moves a content rect inside a viewport by drag, wheel, glide or a set normalized position. All
 * the measuring is done in the viewport's local space: the content's box is compared with the
 * view's box, and moves are expressed as a shift in those units. Drag, wheel and glide follow one
 * path: remember the normalized position, move, clamp, then raise the event if the position now
 * reads differently. Dragging leaves a velocity behind, which LateUpdate spends once the drag has
 * ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Gives the object a RectTransform from the start, as viewport() falls back on it and dereferences
// the result.
ScrollRect::ScrollRect() {
    RectTransform::Of(gameObject());
}

RectTransform& ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return *v;
    }
    return *RectTransform::Of(gameObject());
}

void ScrollRect::SetDecelerationRate(float rate) {
    // NaN is caught first because clamping by comparison cannot be relied on to remove it, and it
    // would spread through the decay into the velocity.
    decelerationRate_ = std::isnan(rate) ? 0.0f : Mathf::Clamp01(rate);
}

ScrollRect::Box ScrollRect::ViewBox() const {
    const Rect r = viewport().rect();
    return Box{{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// The axis-aligned bounds of the content in viewport space, so rotated content is measured by the
// box around its four corners. Without content it equals the view box, which makes the scroll
// range 0 and every correction 0.
ScrollRect::Box ScrollRect::ContentBox() const {
    const RectTransform* c = content_.Get();
    if (c == nullptr) {
        return ViewBox();
    }
    const RectTransform& view = viewport();
    // Starts inside out, so the first corner replaces both ends whatever its sign.
    Box box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = view.InverseTransformPoint(corner);
        box.min = Vector2{std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = Vector2{std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content_.Get();
    if (c == nullptr || (delta.x == 0.0f && delta.y == 0.0f)) {
        return;
    }
    // The shift is added in viewport space and then taken back to the world, so it keeps its
    // meaning under scale and rotation. In a viewport scaled by 2, a delta of 10 moves the content
    // 20 world units.
    const RectTransform& view = viewport();
    Vector3 p = view.InverseTransformPoint(c->position());
    p.x += delta.x;
    p.y += delta.y;
    c->SetPosition(view.TransformPoint(p));
}

Vector2 ScrollRect::Clamp() {
    const Box content = ContentBox();
    const Box view = ViewBox();
    auto axis = [](float cMin, float cMax, float vMin, float vMax, bool startIsMin) {
        // Content that fits is pinned to its start: the low edge on x, the high edge on y. With a
        // view of 0..100 and content at 10..40, x is corrected by -10 and y by +60.
        if (cMax - cMin <= vMax - vMin) {
            return startIsMin ? vMin - cMin : vMax - cMax;
        }
        // Larger content may not leave a gap at either end. With a view of 0..100 and content at
        // -250..50, the high end falls short and the correction is +50.
        if (cMin > vMin) {
            return vMin - cMin;
        }
        if (cMax < vMax) {
            return vMax - cMax;
        }
        return 0.0f;
    };
    Vector2 fix{};
    if (horizontal_) {
        fix.x = axis(content.min.x, content.max.x, view.min.x, view.max.x, true);
    }
    if (vertical_) {
        fix.y = axis(content.min.y, content.max.y, view.min.y, view.max.y, false);
    }
    MoveContent(fix);
    // An axis that had to be corrected has reached its bound, so its glide ends there while the
    // other axis goes on.
    if (fix.x != 0.0f) {
        velocity_.x = 0.0f;
    }
    if (fix.y != 0.0f) {
        velocity_.y = 0.0f;
    }
    return fix;
}

Vector2 ScrollRect::normalizedPosition() const {
    const Box content = ContentBox();
    const Box view = ViewBox();
    auto axis = [](float cMin, float cMax, float vMin, float vMax, float fits) {
        // The range is how far the content can travel. With a view of 0..100 and content at
        // -50..250 it is 200, and the position reads (0 + 50) / 200 = 0.25. Content that fits
        // would divide by zero or less, hence the fixed value.
        const float range = (cMax - cMin) - (vMax - vMin);
        return range <= 0.0f ? fits : (vMin - cMin) / range;
    };
    return Vector2{axis(content.min.x, content.max.x, view.min.x, view.max.x, 0.0f),
                   axis(content.min.y, content.max.y, view.min.y, view.max.y, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const Box content = ContentBox();
    const Box view = ViewBox();
    auto axis = [](float n, float cMin, float cMax, float vMin, float vMax) {
        const float range = (cMax - cMin) - (vMax - vMin);
        if (range <= 0.0f || std::isnan(n)) {
            return 0.0f;
        }
        // Where the content's low edge should be, less where it is. With a view of 0..100, content
        // at -50..250 and n = 0.75, the edge belongs at -150, so the shift is -100.
        return (vMin - Mathf::Clamp01(n) * range) - cMin;
    };
    const Vector2 before = normalizedPosition();
    MoveContent(Vector2{axis(position.x, content.min.x, content.max.x, view.min.x, view.max.x),
                        axis(position.y, content.min.y, content.max.y, view.min.y, view.max.y)});
    if (normalizedPosition() != before) {
        onValueChanged_.Emit(normalizedPosition());
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(Vector2{value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(Vector2{normalizedPosition().x, value});
}

Vector2 ScrollRect::PointerInView(Vector2 screen) const {
    const Vector3 p = viewport().InverseTransformPoint({screen.x, screen.y, 0.0f});
    return Vector2{p.x, p.y};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled()) {
        return;
    }
    dragging_ = true;
    velocity_ = {};
    // The first OnDrag measures from here; without it the content would jump by the distance from
    // an older pointer position.
    lastPointer_ = PointerInView(data.position);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) {
        return;
    }
    const Vector2 now = PointerInView(data.position);
    Vector2 delta = now - lastPointer_;
    // Stored before the locked axes are zeroed, so each step covers just the movement since the
    // last event.
    lastPointer_ = now;
    if (!horizontal_) {
        delta.x = 0.0f;
    }
    if (!vertical_) {
        delta.y = 0.0f;
    }
    const Vector2 before = normalizedPosition();
    MoveContent(delta);
    Clamp();
    const float dt = static_cast<float>(Time::unscaledDeltaTime());
    // A zero frame time would divide by zero, so the earlier velocity is kept then. A step of 8
    // units in 0.016 s gives 500 units per second.
    if (dt > 0.0f) {
        velocity_ = delta * (1.0f / dt);
    }
    if (normalizedPosition() != before) {
        onValueChanged_.Emit(normalizedPosition());
    }
}

// Works even while the component is off, since a dragging_ left true would keep LateUpdate and
// OnScroll from doing anything. The velocity stays for the glide.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (dragging_ || !isActiveAndEnabled() || content_.Get() == nullptr || (!horizontal_ && !vertical_)) {
        return;
    }
    Vector2 turn = data.scrollDelta;
    if (!std::isfinite(turn.x) || !std::isfinite(turn.y)) {
        return;
    }
    // A turn of (0, 1) becomes (-1, 0), and the negation below makes it a shift of +100 at a
    // sensitivity of 100, towards the left start. A device that reports its own sideways turn
    // keeps it.
    if (horizontal_ && !vertical_ && turn.x == 0.0f) {
        turn = Vector2{-turn.y, 0.0f};
    }
    // The content moves down to show what is above, right to show what is left.
    const Vector2 delta{horizontal_ ? -turn.x * scrollSensitivity_ : 0.0f,
                        vertical_ ? -turn.y * scrollSensitivity_ : 0.0f};
    velocity_ = {};
    const Vector2 before = normalizedPosition();
    MoveContent(delta);
    Clamp();
    if (normalizedPosition() != before) {
        onValueChanged_.Emit(normalizedPosition());
    }
}

void ScrollRect::LateUpdate() {
    if (dragging_ || content_.Get() == nullptr) {
        return;
    }
    const float dt = static_cast<float>(Time::unscaledDeltaTime());
    // Comes before the early return, so switching inertia off drops the velocity even in a frame
    // of zero length.
    if (!inertia_) {
        velocity_ = {};
    }
    if (dt <= 0.0f || (velocity_.x == 0.0f && velocity_.y == 0.0f)) {
        return;
    }
    // The power makes the decay depend on elapsed time and not on the number of frames. At a rate
    // of 0.25 and a frame of 0.5 s the factor is 0.5, so 400 units per second becomes 200 and the
    // content moves 100.
    const float decay = std::pow(decelerationRate_, dt);
    velocity_ = velocity_ * decay;
    // Repeated multiplication only creeps towards zero, so a small remainder is cut off to let the
    // glide end.
    if (std::fabs(velocity_.x) < 1.0f) {
        velocity_.x = 0.0f;
    }
    if (std::fabs(velocity_.y) < 1.0f) {
        velocity_.y = 0.0f;
    }
    const Vector2 before = normalizedPosition();
    MoveContent(Vector2{horizontal_ ? velocity_.x * dt : 0.0f, vertical_ ? velocity_.y * dt : 0.0f});
    Clamp();
    if (normalizedPosition() != before) {
        onValueChanged_.Emit(normalizedPosition());
    }
}

}  // namespace engine
