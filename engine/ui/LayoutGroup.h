#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Base of the layout groups: places the active children (those not ignoring
// layout) inside its rect less padding, aligned by childAlignment. Children
// it places are pinned to its top-left corner. Rebuilt each frame by the
// outermost layout controller of a tree, or at once by LayoutRebuilder.
class LayoutGroup : public Component, public ILayoutController, public ILayoutElement {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset padding) { padding_ = padding; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor anchor) { childAlignment_ = anchor; }

    RectTransform& rectTransform() const;
    std::vector<RectTransform*> rectChildren() const;

protected:
    LayoutGroup();
    void LateUpdate() override;

    // Where content of `requiredSpace` (padding excluded) starts along the
    // axis, from the left or the top edge.
    float GetStartOffset(int axis, float requiredSpace) const;
    // Pins the child's edge `pos` from the left (axis 0) or top (axis 1);
    // size < 0 keeps the child's own size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
    // The child's size along the axis as it is now.
    static float ChildSize(const RectTransform& child, int axis);

private:
    RectOffset padding_{};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
