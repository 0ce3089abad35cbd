/*
 * Sizes and places children along one axis at a time, with the same code serving rows and columns.
 * Each call first works out whether its axis is the one the children follow: along it sizes add
 * up, across it each child is handled alone. Total reports the size the group asks for, and
 * SetChildrenAlongAxis does the placing. Both measure children through ChildWanted and ScaleOf
 * along the main axis, so the reported and used sizes agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::ChildWanted(const RectTransform& child, int axis, bool preferred) const {
    // An uncontrolled child reports its present size as both minimum and preferred, because the
    // group won't change it.
    if (!Controls(axis)) {
        return ChildSize(child, axis);
    }
    return preferred ? LayoutUtility::GetPreferredSize(child, axis) : LayoutUtility::GetMinSize(child, axis);
}

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const {
    if (!(axis == 0 ? scaleWidth_ : scaleHeight_)) {
        return 1.0f;
    }
    const Vector3 scale = child.localScale();
    return axis == 0 ? scale.x : scale.y;
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    const bool mainAxis = (axis == 1) == vertical_;
    const auto children = rectChildren();
    float total = 0.0f;
    for (const RectTransform* child : children) {
        const float wanted = ChildWanted(*child, axis, preferred) * ScaleOf(*child, axis);
        total = mainAxis ? total + wanted : std::max(total, wanted);
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge count.
    if (mainAxis && children.size() > 1) {
        total += spacing_ * static_cast<float>(children.size() - 1);
    }
    return total + (axis == 0 ? padding().horizontal() : padding().vertical());
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const bool mainAxis = (axis == 1) == vertical_;
    const auto children = rectChildren();
    const Vector2 ownSize = rectTransform().size();
    const float inner = (axis == 0 ? ownSize.x - padding().horizontal() : ownSize.y - padding().vertical());
    // Places a child by its scaled size: the pivot sits that far into its slot.
    const auto place = [this, axis](RectTransform& child, float pos, float size) {
        SetChildAlongAxis(child, axis, pos, size);
        const float scale = ScaleOf(child, axis);
        if (scale != 1.0f) {
            // Only this axis is overwritten, so the other pass's result survives. At pos 10, size
            // 100, scale 0.5 and pivot 0.5, x becomes 10 + 25 = 35. The y value is negative
            // because pos is measured downwards from the top, hence also 1 - pivot.y.
            Vector2 anchored = child.anchoredPosition();
            const Vector2 pivot = child.pivot();
            if (axis == 0) {
                anchored.x = pos + size * scale * pivot.x;
            } else {
                anchored.y = -pos - size * scale * (1.0f - pivot.y);
            }
            child.SetAnchoredPosition(anchored);
        }
    };
    if (mainAxis) {
        float required = 0.0f;
        for (const RectTransform* child : children) {
            required += ChildWanted(*child, axis, true) * ScaleOf(*child, axis);
        }
        if (children.size() > 1) {
            required += spacing_ * static_cast<float>(children.size() - 1);
        }
        float extra = 0.0f;
        // With 300 inside and three children of 80 without spacing, each gets 20 extra. Setting
        // required to the full inner size leaves no free room for the start offset to align.
        if (Expands(axis) && !children.empty() && inner > required) {
            extra = (inner - required) / static_cast<float>(children.size());
            required = inner;
        }
        float pos = GetStartOffset(axis, required);
        for (RectTransform* child : children) {
            const float scale = ScaleOf(*child, axis);
            float size = ChildWanted(*child, axis, true);
            float slot = size * scale;
            if (extra > 0.0f) {
                // The size is set before scaling, so the extra is divided by the scale to make the
                // visible slot grow by exactly that amount. A child with scale 0 can't grow and
                // takes the other branch, which avoids the division by zero.
                if (Controls(axis) && scale != 0.0f) {
                    size += extra / scale;
                    slot += extra;
                } else {
                    // An uncontrolled child keeps its size and sits in the middle of its share.
                    place(*child, pos + extra / 2, size);
                    pos += slot + extra + spacing_;
                    continue;
                }
            }
            place(*child, pos, size);
            pos += slot + spacing_;
        }
        return;
    }
    for (RectTransform* child : children) {
        const float scale = ScaleOf(*child, axis);
        float size = ChildSize(*child, axis);
        if (Controls(axis)) {
            const float min = LayoutUtility::GetMinSize(*child, axis);
            const float preferred = LayoutUtility::GetPreferredSize(*child, axis);
            // Converts the room into unscaled units: 200 inside at scale 0.5 lets the child be 400
            // wide. The minimum is applied last, so a child may overflow the padding but never
            // drops below it.
            const float room = scale != 0.0f ? inner / scale : inner;
            size = Expands(axis) ? std::max(min, room) : std::max(min, std::min(room, preferred));
        }
        place(*child, GetStartOffset(axis, size * scale), size);
    }
}

}  // namespace engine
