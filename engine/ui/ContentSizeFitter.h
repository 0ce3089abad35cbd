#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

class RectTransform;

// Sizes its own rect, per axis, to the min or preferred size its layout
// elements (a text, a layout group) report. Rebuilt each frame by the
// outermost layout controller of a tree, or at once by LayoutRebuilder.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter();

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode) { vertical_ = mode; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool isSelfController() const override { return true; }

protected:
    void LateUpdate() override;

private:
    void Fit(int axis);

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
