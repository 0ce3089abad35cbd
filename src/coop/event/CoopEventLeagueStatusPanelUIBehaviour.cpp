#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"

#include "src/core/NotInClient.h"

void CoopEventLeagueStatusPanelUIBehaviour::InitParams(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("CoopEventLeagueStatusPanelUIBehaviour::InitParams");
}

void CoopEventLeagueStatusPanelUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("CoopEventLeagueStatusPanelUIBehaviour::ResetStaticParams");
}
