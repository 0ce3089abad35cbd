/*
 * Supplies the child selection and placement steps that layout groups share. Leftover space
 * becomes a start offset, and a child is placed by rewriting its anchors, size and position on one
 * axis. LateUpdate rebuilds only from the outermost controller, so nested groups leave the work to
 * the one above.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutGroup::LayoutGroup() {
    RectTransform::Of(gameObject());
}

RectTransform& LayoutGroup::rectTransform() const {
    return *RectTransform::Of(gameObject());
}

// Uses Find, which adds nothing, so a child without a RectTransform is left out instead of being
// given one.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> list;
    for (GameObject* child : gameObject().children()) {
        if (LayoutUtility::IgnoresLayout(*child)) {
            continue;
        }
        if (RectTransform* rt = RectTransform::Find(*child)) {
            list.push_back(rt);
        }
    }
    return list;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    const Vector2 size = rectTransform().size();
    const float available = axis == 0 ? size.x : size.y;
    const float paddingSum = axis == 0 ? padding_.horizontal() : padding_.vertical();
    // Goes negative when the content is too large, and the fraction then shares out the overflow.
    // Available 200, padding 10 + 10 and content 100 leave 80, so a fraction of 0.5 starts at 10 +
    // 40 = 50.
    const float surplus = available - requiredSpace - paddingSum;
    const float fraction =
        axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
    return (axis == 0 ? padding_.left : padding_.top) + surplus * fraction;
}

float LayoutGroup::ChildSize(const RectTransform& child, int axis) {
    const Vector2 s = child.size();
    return axis == 0 ? s.x : s.y;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (size < 0.0f) {
        // Read before the anchors are collapsed, since a stretched child's size depends on them.
        size = ChildSize(child, axis);
    }
    Vector2 aMin = child.anchorMin();
    Vector2 aMax = child.anchorMax();
    Vector2 sizeDelta = child.sizeDelta();
    Vector2 anchored = child.anchoredPosition();
    const Vector2 pivot = child.pivot();
    if (axis == 0) {
        aMin.x = aMax.x = 0.0f;
        sizeDelta.x = size;
        anchored.x = pos + size * pivot.x;
    } else {
        aMin.y = aMax.y = 1.0f;
        sizeDelta.y = size;
        // Local y points up while pos counts downwards: pos 10, size 40 and pivot 0.5 give -30.
        anchored.y = -pos - size * (1.0f - pivot.y);
    }
    child.SetAnchorMin(aMin);
    child.SetAnchorMax(aMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::LateUpdate() {
    if (LayoutRebuilder::IsOutermostController(*this)) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
    }
}

}  // namespace engine
