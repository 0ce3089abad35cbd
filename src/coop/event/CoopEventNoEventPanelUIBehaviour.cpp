#include "src/coop/event/CoopEventNoEventPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventNoEventPanelUIBehaviour::Initialize() {}

void CoopEventNoEventPanelUIBehaviour::Set() {
    NotInClient::Reached("CoopEventNoEventPanelUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_NO_EVENT_PANEL_NO_EVENT_TEXT"));
}
