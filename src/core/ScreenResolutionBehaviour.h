#pragma once

#include "engine/core/Component.h"

// Marks the scene objects that once adapted to the screen resolution; the layout now does that, so it holds no data and does nothing.
class ScreenResolutionBehaviour : public engine::Component {
protected:
    void Awake() override;
};
