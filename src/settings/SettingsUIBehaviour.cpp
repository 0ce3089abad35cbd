#include "src/settings/SettingsUIBehaviour.h"

#include "src/core/NotInClient.h"

void SettingsUIBehaviour::GSLogin() {
    NotInClient::Reached("SettingsUIBehaviour::GSLogin");
}

void SettingsUIBehaviour::OnGSGetLinkData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SettingsUIBehaviour::OnGSGetLinkData");
}
