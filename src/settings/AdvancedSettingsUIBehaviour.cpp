/*
 * Each of the three calls only passes its own qualified name to NotInClient::Reached; the
 * arguments are ignored and no toggle or window state is kept.
 */
#include "src/settings/AdvancedSettingsUIBehaviour.h"

#include "src/core/NotInClient.h"

void AdvancedSettingsUIBehaviour::SetToggles(const engine::JSONNode& /*data*/) {
    NotInClient::Reached("AdvancedSettingsUIBehaviour::SetToggles");
}

void AdvancedSettingsUIBehaviour::UpdateToggles() {
    NotInClient::Reached("AdvancedSettingsUIBehaviour::UpdateToggles");
}

void AdvancedSettingsUIBehaviour::Set(const std::string& /*parentWindowName*/) {
    NotInClient::Reached("AdvancedSettingsUIBehaviour::Set");
}
