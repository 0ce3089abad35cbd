#include "src/coop/event/CoopEventLoadingUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventLoadingUIBehaviour::Initialize() {}

void CoopEventLoadingUIBehaviour::Set() {
    NotInClient::Reached("CoopEventLoadingUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_LOADING_TEXT"));
}
