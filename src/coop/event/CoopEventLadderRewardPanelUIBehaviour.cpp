#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventLadderRewardPanelUIBehaviour::Initialize() {}

void CoopEventLadderRewardPanelUIBehaviour::Set() {
    NotInClient::Reached("CoopEventLadderRewardPanelUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_EVENT_RANKING_REWARD_PANEL_TITLE"));
}
