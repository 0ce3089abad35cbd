#pragma once

#include "engine/math/Vector.h"

// The colours the storybook windows share beside the built-in look's.
struct StorybookLook {
    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    // The title on the windows' red ribbon.
    static constexpr engine::Color kRibbonInk{1.0f, 0.97f, 0.88f, 1.0f};
    // A story's time while it runs.
    static constexpr engine::Color kTimeInk{0.20f, 0.45f, 0.15f, 1.0f};
};
