/*
 * Refreshing the toggles changes no toggle: the call only reports its qualified name to
 * NotInClient.
 */
#include "src/adventure/windows/AdventureUIAdvancedSettings.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUIAdvancedSettings::UpdateToggles() {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIAdvancedSettings::UpdateToggles");
}

}  // namespace Adventures::UIComponents
