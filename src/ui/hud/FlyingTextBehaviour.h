#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

// A text rising over a scene object (farm HUD). The window registry raises
// two kinds over controls; the rising texts come with the HUD.
class FlyingTextBehaviour : public engine::Component {
public:
    // The colours of flying texts when the caller gives none.
    static engine::Color defaultTextColor() { return engine::Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    static engine::Color defaultOutlineColor() { return engine::Color{0.0f, 0.0f, 0.0f, 1.0f}; }
};
