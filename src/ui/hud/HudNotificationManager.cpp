#include "src/ui/hud/HudNotificationManager.h"

#include "src/core/NotInClient.h"

void HudNotificationManager::Initialize() {
    NotInClient::Reached("HudNotificationManager::Initialize");
}
