#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::ChildWanted(const RectTransform& child, int axis, bool preferred) const {
    if (!Controls(axis)) {
        return ChildSize(child, axis);
    }
    return preferred ? LayoutUtility::GetPreferredSize(child, axis) : LayoutUtility::GetMinSize(child, axis);
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    const bool mainAxis = (axis == 1) == vertical_;
    const auto children = rectChildren();
    float total = 0.0f;
    for (const RectTransform* child : children) {
        const float wanted = ChildWanted(*child, axis, preferred);
        total = mainAxis ? total + wanted : std::max(total, wanted);
    }
    if (mainAxis && children.size() > 1) {
        total += spacing_ * static_cast<float>(children.size() - 1);
    }
    return total + (axis == 0 ? padding().horizontal() : padding().vertical());
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const bool mainAxis = (axis == 1) == vertical_;
    const auto children = rectChildren();
    const Vector2 ownSize = rectTransform().size();
    if (mainAxis) {
        float required = 0.0f;
        for (const RectTransform* child : children) {
            required += ChildWanted(*child, axis, true);
        }
        if (children.size() > 1) {
            required += spacing_ * static_cast<float>(children.size() - 1);
        }
        float pos = GetStartOffset(axis, required);
        for (RectTransform* child : children) {
            const float size = ChildWanted(*child, axis, true);
            SetChildAlongAxis(*child, axis, pos, size);
            pos += size + spacing_;
        }
        return;
    }
    const float inner = (axis == 0 ? ownSize.x - padding().horizontal() : ownSize.y - padding().vertical());
    for (RectTransform* child : children) {
        float size = ChildSize(*child, axis);
        if (Controls(axis)) {
            const float min = LayoutUtility::GetMinSize(*child, axis);
            const float preferred = LayoutUtility::GetPreferredSize(*child, axis);
            size = std::max(min, std::min(inner, preferred));
        }
        SetChildAlongAxis(*child, axis, GetStartOffset(axis, size), size);
    }
}

}  // namespace engine
