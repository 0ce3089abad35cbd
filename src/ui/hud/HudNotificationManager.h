#pragma once

#include "engine/core/Component.h"

// The HUD's notification stack (farm HUD). The window start-up initialises
// it once every window is ready; the notifications come with the HUD.
class HudNotificationManager : public engine::Component {
public:
    // Collects the notification elements below it and gives each its hide
    // callback. Reached before the HUD's notifications are built.
    void Initialize();
};
