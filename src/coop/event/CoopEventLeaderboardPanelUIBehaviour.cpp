#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventLeaderboardPanelUIBehaviour::Initialize() {}

void CoopEventLeaderboardPanelUIBehaviour::Set() {
    NotInClient::Reached("CoopEventLeaderboardPanelUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_TAB_EVENT_LEADERBOARD"));
}
