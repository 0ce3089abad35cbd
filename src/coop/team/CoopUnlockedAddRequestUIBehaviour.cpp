#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopUnlockedAddRequestUIBehaviour::Initialize() {
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_WINDOW_TAB_REQUEST"));
}

void CoopUnlockedAddRequestUIBehaviour::Set() { NotInClient::Reached("CoopUnlockedAddRequestUIBehaviour::Set"); }
