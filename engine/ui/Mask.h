#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

// Clips its children to its RectTransform (the picture of its graphic
// shapes the clip on a real renderer; headless, the rect is the shape).
// Points outside it do not hit the children.
class Mask : public Component {
public:
    Mask();

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    // The axis-aligned world box of the rect.
    Rect worldRect() const;
    bool Contains(Vector2 worldPoint) const;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
