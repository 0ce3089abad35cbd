/*
 * Resizes an object's rect, one axis per call, to the minimum or preferred size its layout
 * reports. Each frame, only a fitter that is the outermost layout controller starts a rebuild, so
 * nested fitters do not repeat the work.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter() {
    RectTransform::Of(gameObject());
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    // An unconstrained axis keeps the size it has, so one axis can be fitted alone.
    if (mode == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rt = *RectTransform::Of(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::LateUpdate() {
    if (LayoutRebuilder::IsOutermostController(*this)) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(gameObject()));
    }
}

}  // namespace engine
