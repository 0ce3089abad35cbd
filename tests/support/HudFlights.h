#pragma once

#include <vector>

#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace testsupport {

// The HUD's icons still in flight (not yet arrived), above the windows first,
// each layer in the order they were spawned.
inline std::vector<MovingUIBehaviour*> FlyingIcons(const HudUIBehaviour& hud) {
    std::vector<MovingUIBehaviour*> flying;
    for (const auto& icon : hud.MovingIcons()) {
        if (MovingUIBehaviour* live = icon.Get(); live != nullptr && !live->isDone) {
            flying.push_back(live);
        }
    }
    return flying;
}

}  // namespace testsupport
