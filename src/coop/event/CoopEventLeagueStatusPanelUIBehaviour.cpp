#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventLeagueStatusPanelUIBehaviour::InitParams(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("CoopEventLeagueStatusPanelUIBehaviour::InitParams");
}

void CoopEventLeagueStatusPanelUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("CoopEventLeagueStatusPanelUIBehaviour::ResetStaticParams");
}

void CoopEventLeagueStatusPanelUIBehaviour::Initialize() {}

void CoopEventLeagueStatusPanelUIBehaviour::Set() {
    NotInClient::Reached("CoopEventLeagueStatusPanelUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_TAB_EVENT_LEAGUE"));
}
