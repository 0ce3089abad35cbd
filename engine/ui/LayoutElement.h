#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the sizes layout reads for its object (negative = no override),
// or takes the object out of its parent's layout altogether.
class LayoutElement : public Component, public ILayoutElement {
public:
    LayoutElement() = default;

    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    int layoutPriority() const override { return 1; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
};

}  // namespace engine
