#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart.
// With control child size on an axis the group sets the children's size to
// their preferred size (across the row: clamped between their min size and
// the room inside the padding); without it they keep their own size.
// Force expand on an axis shares the room left inside the padding: along the
// row equally between the children (added to their size when the group
// controls it, else to the gaps), across it a controlled child takes the
// whole room. Child scale on an axis counts each child by its scaled size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool childControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool value) { controlWidth_ = value; }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool value) { controlHeight_ = value; }
    bool childScaleWidth() const { return scaleWidth_; }
    void SetChildScaleWidth(bool value) { scaleWidth_ = value; }
    bool childScaleHeight() const { return scaleHeight_; }
    void SetChildScaleHeight(bool value) { scaleHeight_ = value; }
    bool childForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool value) { expandWidth_ = value; }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool value) { expandHeight_ = value; }

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

    float minWidth() const override { return Total(0, false); }
    float minHeight() const override { return Total(1, false); }
    float preferredWidth() const override { return Total(0, true); }
    float preferredHeight() const override { return Total(1, true); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
    bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }
    float ScaleOf(const RectTransform& child, int axis) const;
    float ChildWanted(const RectTransform& child, int axis, bool preferred) const;
    float Total(int axis, bool preferred) const;
    void SetChildrenAlongAxis(int axis);

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool scaleWidth_ = false;
    bool scaleHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
};

}  // namespace engine
