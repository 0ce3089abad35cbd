#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

namespace Adventures {
class AdventureInfo;
}  // namespace Adventures

// The HUD's icon of the timed island on offer: the island's own picture from
// its icons bundle, the time left counted down on the server clock's second
// tick, and a tap that opens the island's announcement or, once it has
// ended, its completion window (both come with the farm-side adventure
// windows).
class AdventureEventIconUIBehaviour : public BaseEventIconUIBehaviour {
public:
    void Initialize() override;
    // Binds the icon to the island; none leaves it as it is.
    void Set(std::shared_ptr<Adventures::AdventureInfo> info);
    using BaseEventIconUIBehaviour::Set;
    // Writes the time left; at the end the time-is-over text, and the HUD
    // re-lays its icons out once the island is no longer active.
    void PerSecondUpdate();
    void ButtonClick();
    // The island's picture from its icons bundle; while that bundle is still
    // on its way the picture is asked for again once it is open.
    void ShowIslandPicture(bool waitForBundle);

    std::shared_ptr<Adventures::AdventureInfo> adventureInfo;
    // Width in canvas units the HUD's corner layouts give the icon.
    std::int32_t margin = 170;

private:
    engine::Routine WaitForIconsBundle();

    bool m_Initialized = false;
    engine::Subscription m_Tick;
    engine::Subscription m_Click;
};
