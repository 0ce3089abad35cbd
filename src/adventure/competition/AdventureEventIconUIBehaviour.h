#pragma once

#include <cstdint>
#include <memory>

#include "src/ui/hud/BaseEventIconUIBehaviour.h"

namespace Adventures {
class AdventureInfo;
}  // namespace Adventures

// The HUD's icon of a running adventure event (farm-side adventure windows).
// Its sprite, badge, fades and attention clip are the event icon's; what it
// shows of the adventure comes with that subsystem.
class AdventureEventIconUIBehaviour : public BaseEventIconUIBehaviour {
public:
    // Shows the adventure; today the adventure is kept and nothing else.
    void Set(std::shared_ptr<Adventures::AdventureInfo> info);
    using BaseEventIconUIBehaviour::Set;

    std::shared_ptr<Adventures::AdventureInfo> adventureInfo;
    // Width in canvas units the HUD's corner layouts give the icon.
    std::int32_t margin = 0;
};
