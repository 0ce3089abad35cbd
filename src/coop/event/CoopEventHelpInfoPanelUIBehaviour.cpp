#include "src/coop/event/CoopEventHelpInfoPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventHelpInfoPanelUIBehaviour::Initialize() {}

void CoopEventHelpInfoPanelUIBehaviour::Set() {
    NotInClient::Reached("CoopEventHelpInfoPanelUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_HELP_TITLE"));
}
