#pragma once

#include "engine/core/Component.h"

namespace Adventures {

// The adventure's full-screen restart background (adventure UI and HUD);
// answers neutrally until that subsystem is built.
class AdventureUIRestartGameBackground : public engine::Component {
public:
    // Shows the background over the adventure while the farm reloads.
    void Set();
};

}  // namespace Adventures
