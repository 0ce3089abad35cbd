/*
 * Derives an object's size and position from its parent's rect, its anchors, its pivot and two
 * stored offsets. Size and local x and y are computed on demand, so a parent's resize reaches
 * stretched children without rewriting them. Setters that can alter the size end in
 * CheckDimensions, which compares it with the last reported one, raises the event and moves on to
 * the children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

// Takes the place of a plain Transform: its local values are copied before it is destroyed, and
// its x and y become the anchored position.
RectTransform::RectTransform() {
    for (Transform* plain : gameObject().GetComponents<Transform>()) {
        if (dynamic_cast<RectTransform*>(plain) == nullptr) {
            CopyLocalValuesFrom(*plain);
            anchoredPosition_ = Vector2{localPosition_.x, localPosition_.y};
            Object::Destroy(plain);
        }
    }
    // Records the starting size, so the first check reports only a real change.
    checkedSize_ = size();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    MarkChanged();
    CheckDimensions();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    MarkChanged();
    CheckDimensions();
}

// Needs no dimension check: size() does not read the pivot, nor the anchored position.
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    MarkChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    MarkChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    MarkChanged();
    CheckDimensions();
}

void RectTransform::CheckDimensions() {
    const Vector2 now = size();
    if (now == checkedSize_) {
        return;
    }
    // Stored before the event goes out, so a listener that resizes this rect again is compared
    // with the new size.
    checkedSize_ = now;
    dimensionsChanged_.Emit();
    // Only the children's sizes hang on this one; a child's own setters
    // check it themselves.
    if (IsDestroyed()) {
        // A listener may have destroyed this component during the event, so the children are not
        // touched then.
        return;
    }
    for (GameObject* child : gameObject().children()) {
        if (RectTransform* rt = Find(*child)) {
            // The descent stops at a child whose size did not change, such as one anchored at a
            // single point.
            rt->CheckDimensions();
        }
    }
}

RectTransform* RectTransform::Of(GameObject& object) {
    if (RectTransform* found = Find(object)) {
        return found;
    }
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const GameObject& object) {
    // The first transform, when it is a rect, is the first rect too.
    if (RectTransform* rect = ComponentCast::To<RectTransform>(static_cast<Component*>(Transform::Find(object)))) {
        return rect;
    }
    // Reached when the first transform is a plain one; a rect may still sit further on in the
    // object.
    return object.GetComponent<RectTransform>();
}

// Looks at the direct parent only. Callers treat a parent without a rect as having zero size.
RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p != nullptr ? Find(*p) : nullptr;
}

Vector2 RectTransform::size() const {
    // Anchors at one point take nothing of the parent's size, so the chain
    // above is not walked: an icon deep in the interface asks its size often.
    if (anchorMax_.x == anchorMin_.x && anchorMax_.y == anchorMin_.y) {
        return sizeDelta_;
    }
    const RectTransform* up = parentRect();
    const Vector2 parentSize = up != nullptr ? up->size() : Vector2{};
    // Anchors 0 and 1 under a parent 200 wide with sizeDelta -20 give 180.
    return Vector2{(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
                   (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

// The origin is the pivot: width 100 with pivot 0.5 runs from -50 to 50.
Rect RectTransform::rect() const {
    const Vector2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Solves size() for sizeDelta and leaves the anchors alone: for 120 with anchors spanning half of
// a 200 wide parent, the delta is 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const RectTransform* up = parentRect();
    const Vector2 parentSize = up != nullptr ? up->size() : Vector2{};
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = value - (anchorMax_.x - anchorMin_.x) * parentSize.x;
    } else {
        sizeDelta_.y = value - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
    MarkChanged();
    CheckDimensions();
}

Vector2 RectTransform::offsetMin() const {
    return Vector2{anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return Vector2{anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
                   anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower-left corner and keeps the upper-right one, which must be read before the fields
// it derives from change. On one axis, max 100, v 20 and pivot 0.5 give sizeDelta 80 and position
// 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 max = offsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = Vector2{v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
    MarkChanged();
    CheckDimensions();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = Vector2{min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
    MarkChanged();
    CheckDimensions();
}

// The point, in the parent's local space, from which anchoredPosition is measured. Spread anchors
// are blended by this rect's own pivot: with anchors 0 and 1, pivot 0.25 and a parent running from
// -100 to 100, it is -50.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* up = parentRect();
    if (up == nullptr) {
        return Vector2{};
    }
    const Rect p = up->rect();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return Vector2{p.x + p.width * ax, p.y + p.height * ay};
}

// Only z comes from the stored local position; x and y follow the parent's current rect.
Vector3 RectTransform::localPosition() const {
    const Vector2 ref = AnchorReference();
    return Vector3{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    const Vector2 ref = AnchorReference();
    anchoredPosition_ = Vector2{position.x - ref.x, position.y - ref.y};
    localPosition_.z = position.z;
    MarkChanged();
}

// Runs lower left, upper left, upper right, lower right.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.y + r.height, 0.0f},
            Vector3{r.x + r.width, r.y + r.height, 0.0f}, Vector3{r.x + r.width, r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) {
        c = TransformPoint(c);
    }
    return corners;
}

// Tests in local space, so rotation and scale are respected; points on the edges count as inside.
bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const Vector3 local = InverseTransformPoint(Vector3{world.x, world.y, 0.0f});
    const Rect r = rect();
    // A zero-scale axis has no area to hit.
    const Vector3 s = lossyScale();
    if (s.x == 0.0f || s.y == 0.0f) {
        return false;
    }
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine
