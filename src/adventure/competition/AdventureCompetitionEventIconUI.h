#pragma once

#include <cstdint>
#include <optional>

#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

namespace Adventures {

// The HUD's icon of the adventure competition. Its sprite, badge, fades and
// attention clip are the event icon's; what it shows of the competition
// comes with that subsystem.
class AdventureCompetitionEventIconUI : public BaseEventIconUIBehaviour {
public:
    // Shows the event; today the event is kept and nothing else.
    void Set(const AdventureCompetitionEventManager::EventData& info);
    using BaseEventIconUIBehaviour::Set;

    std::optional<AdventureCompetitionEventManager::EventData> eventInfo;
    // Width in canvas units the HUD's corner layouts give the icon.
    std::int32_t margin = 0;
};

}  // namespace Adventures
