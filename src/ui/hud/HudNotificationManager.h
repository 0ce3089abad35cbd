#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine
class HudNotificationUIBehaviour;

// The HUD's toasts: a fixed set of slots below it. A new toast keeps at most
// the two newest older ones (one step lower each), so no more than three show.
class HudNotificationManager : public engine::Component {
public:
    // Collects the slots below it (inactive ones too) and wires their hide
    // handler; the window start-up calls it once.
    void Initialize();
    // Dropped when every slot is showing.
    void AddNotification(std::shared_ptr<const engine::Sprite> sprite, const std::string& s,
                         std::shared_ptr<const engine::Texture> imageTexture);
    void OnHideNotification(HudNotificationUIBehaviour& notification);

    std::vector<engine::Ref<HudNotificationUIBehaviour>> notificationElements;
    // Oldest first.
    std::vector<engine::Ref<HudNotificationUIBehaviour>> visibleNotifications;
    float moveDownAnimationLength = 0.15f;
    float moveDownAnimationStepY = 100.0f;
};
